/*
 * Runs timed animations as entries in a Tweener component on the animated object. LocalMove wraps
 * its interpolation in a callback and hands it to Progress, which finds or adds the component and
 * queues the entry. Each Update then advances the entries by scaled frame time, applies the eased
 * progress and finally runs the completions, so a time scale of 0 freezes them.
 */
#include "Engine/Tween.h"

#include <algorithm>

#include <tweeny/tweeny.h>

#include "Engine/GameObject.h"
#include "Engine/Time.h"

namespace Engine {
namespace {

template <typename E>
float Eased(E easing, float t)
{
    auto tw = tweeny::from(0.0f).to(1.0f).during(1000).via(easing);
    // A float argument to seek is a fraction of the duration, so 0.25 lands a quarter of the way
    // along whatever during says; true suppresses tweeny's own callbacks.
    return tw.seek(t, true);
}

} // namespace

float Tween::Evaluate(Ease ease, float t)
{
    // The last frame usually overshoots: 0.52 s of a 0.5 s tween is 1.04, which is clamped so the
    // end value is applied.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear: return Eased(tweeny::easing::linear, t);
    case Ease::QuadOut: return Eased(tweeny::easing::quadraticOut, t);
    case Ease::QuadInOut: return Eased(tweeny::easing::quadraticInOut, t);
    case Ease::CubicOut: return Eased(tweeny::easing::cubicOut, t);
    case Ease::SineInOut: return Eased(tweeny::easing::sinusoidalInOut, t);
    }
    return t;
}

void Tweener::Add(Entry entry)
{
    // The replaced tween is dropped without its onComplete. Tweens with an empty id never replace
    // each other.
    if (!entry.id.empty()) Kill(entry.id);
    entries_.push_back(std::move(entry));
}

int Tweener::Kill(std::string_view id)
{
    return static_cast<int>(std::erase_if(entries_, [id](const Entry& e) { return e.id == id; }));
}

void Tweener::Update()
{
    // Completion callbacks may start new tweens here, so finished ones are taken out first.
    const float dt = Time::deltaTime();
    std::vector<Entry> done;
    for (auto it = entries_.begin(); it != entries_.end();) {
        it->elapsed += dt;
        // A duration of zero or less counts as finished, so the end value is applied and the tween
        // completes at its first update.
        const float t = it->seconds > 0.0f ? it->elapsed / it->seconds : 1.0f;
        // Runs while the loop holds an iterator into entries_, so apply must not add or kill
        // tweens on the same object; onComplete may.
        if (it->apply) it->apply(Tween::Evaluate(it->ease, t));
        if (t >= 1.0f) {
            done.push_back(std::move(*it));
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& e : done)
        if (e.onComplete) e.onComplete();
}

void Tween::Progress(GameObject& target, float seconds, std::function<void(float)> apply,
                     std::function<void()> onComplete, std::string id, Ease ease)
{
    auto* runner = target.GetComponent<Tweener>();
    if (!runner) runner = target.AddComponent<Tweener>();
    runner->Add({std::move(id), seconds, 0.0f, ease, std::move(apply), std::move(onComplete)});
}

void Tween::LocalMove(GameObject& target, Vector3 to, float seconds, std::function<void()> onComplete, std::string id,
                      Ease ease)
{
    // The start is taken at the call, not at the first update, so a move that replaces another
    // continues from where the object stands.
    const Vector3 from = target.localPosition();
    const auto alive = target.AliveToken();
    GameObject* object = &target;
    Progress(
        target, seconds,
        [from, to, object, alive](float p) {
            // The lambda holds a raw pointer, so the token is checked before the object is
            // touched. Moving x from 10 to 30 at p = 0.25 gives 15.
            if (alive.expired()) return;
            object->SetLocalPosition(
                {from.x + (to.x - from.x) * p, from.y + (to.y - from.y) * p, from.z + (to.z - from.z) * p});
        },
        std::move(onComplete), std::move(id), ease);
}

int Tween::Kill(GameObject& target, std::string_view id)
{
    // An object that never had a tween gets no component here and answers 0.
    auto* runner = target.GetComponent<Tweener>();
    return runner ? runner->Kill(id) : 0;
}

} // namespace Engine
