#pragma once
// One-line notices (toasts) that slide from StartPos to StopPos and vanish. Appended texts wait in
// a queue; at most one toast starts every ShowInter seconds, while those already moving go on side
// by side. Items are pooled: child 0 is the template, and a new item is cloned only when more
// toasts move at once than ever before.
#include <deque>
#include <set>
#include <string>

#include "Engine/Component.h"
#include "Engine/Vector.h"

namespace Engine {
class FieldList;
class GameObject;
} // namespace Engine

class TipsControl : public Engine::Component {
public:
    // Spelled so: callers across the game use this name.
    static TipsControl* Instace;

    float MoveTime = 1.5f;
    float ShowInter = 0.5f;
    Engine::Vector3 StartPos{0.0f, 0.0f, 0.0f};
    Engine::Vector3 StopPos{0.0f, 300.0f, 0.0f};

    void Append(const std::string& info);
    // Starts a toast now.
    void Show(const std::string& info);

    std::size_t Waiting() const { return queue.size(); }
    // Whether info waits or is on a toast still moving.
    bool Holds(const std::string& info) const;
    std::size_t Moving() const { return busys.size(); }

    static void Declare(Engine::FieldList& fields);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine Run();

    std::deque<std::string> queue;
    std::deque<Engine::GameObject*> frees;
    std::set<Engine::GameObject*> busys;
    bool started = false;
};
