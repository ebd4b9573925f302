#pragma once
// The base of everything attached to a scene object. The engine calls the lifecycle hooks in
// this order: Awake (once, when the object is first active in the hierarchy), OnEnable (each
// time the component becomes active and enabled), Start (once, at the beginning of the first
// frame in which it is active, before its first Update), Update (every frame while active and
// enabled), OnDisable (when it stops being active and enabled), OnDestroy (once, when its object
// is destroyed, if Awake ran). Deactivating the object stops the component's routines.
#include <functional>
#include <memory>
#include <vector>

#include "Engine/Scheduler.h"

namespace Engine {

class GameObject;
class ComponentType;
class Component;

namespace detail {
const std::vector<std::unique_ptr<Component>>& ComponentsOf(const GameObject& object);
}

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject* gameObject() const { return gameObject_; }
    const ComponentType& type() const { return *type_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Active in the hierarchy and enabled: the component receives updates.
    bool isActiveAndEnabled() const { return live_; }

    // Expires when the component is destroyed; asynchronous work checks it before calling back.
    std::weak_ptr<const void> AliveToken() const { return alive_; }

    RoutineHandle StartCoroutine(Routine routine) { return Scheduler::Start(*this, std::move(routine)); }
    void StopCoroutine(RoutineHandle handle) { Scheduler::Stop(handle); }
    void StopAllCoroutines() { Scheduler::StopAll(*this); }

    InvokeHandle Invoke(std::function<void()> fn, float delay)
    {
        return Scheduler::Invoke(*this, std::move(fn), delay);
    }
    InvokeHandle InvokeRepeating(std::function<void()> fn, float delay, float rate)
    {
        return Scheduler::Invoke(*this, std::move(fn), delay, rate);
    }
    void CancelInvoke() { Scheduler::CancelAll(*this); }
    void CancelInvoke(InvokeHandle handle) { Scheduler::Cancel(handle); }
    bool IsInvoking() const { return Scheduler::IsInvoking(*this); }

    // The first component of type T on this component's object.
    template <typename T>
    T* GetComponent() const
    {
        if (!gameObject_) return nullptr;
        for (const auto& c : detail::ComponentsOf(*gameObject_))
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base's marks the class as having none, and the frame pass stops visiting its kind.
    virtual void Update() { ownUpdate_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Lifecycle;

    GameObject* gameObject_ = nullptr;
    const ComponentType* type_ = nullptr;
    std::shared_ptr<const void> alive_ = std::make_shared<char>();
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool ownUpdate_ = true;
    bool inUpdates_ = false;
};

} // namespace Engine
