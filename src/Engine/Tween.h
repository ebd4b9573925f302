#pragma once
// Tweens: a value eased from a start to an end over some seconds of game time, applied every
// frame by a Tweener component on the animated object (added on first use), so a tween pauses
// while its object is inactive and dies with it. Easing curves come from tweeny.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Component.h"
#include "Engine/Vector.h"

namespace Engine {

class GameObject;

enum class Ease { Linear, QuadOut, QuadInOut, CubicOut, SineInOut };

class Tweener : public Component {
public:
    struct Entry {
        std::string id;
        float seconds = 0.0f;
        float elapsed = 0.0f;
        Ease ease = Ease::QuadOut;
        std::function<void(float)> apply; // eased progress 0..1
        std::function<void()> onComplete;
    };
    void Add(Entry entry);
    // Drops the tweens with this id; answers how many.
    int Kill(std::string_view id);
    int count() const { return static_cast<int>(entries_.size()); }

protected:
    void Update() override;

private:
    std::vector<Entry> entries_;
};

class Tween {
public:
    // The default easing of tweens that name none.
    static constexpr Ease DefaultEase = Ease::QuadOut;

    // Moves the object's local position to `to`; a later tween with the same non-empty id on the
    // same object replaces the running one.
    static void LocalMove(GameObject& target, Vector3 to, float seconds, std::function<void()> onComplete = {},
                          std::string id = {}, Ease ease = DefaultEase);
    // Eases `apply` from 0 to 1.
    static void Progress(GameObject& target, float seconds, std::function<void(float)> apply,
                         std::function<void()> onComplete = {}, std::string id = {}, Ease ease = DefaultEase);
    static int Kill(GameObject& target, std::string_view id);
    // Eased progress of a linear fraction t in [0, 1].
    static float Evaluate(Ease ease, float t);
};

} // namespace Engine
