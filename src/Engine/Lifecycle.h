#pragma once
// Calls the lifecycle hooks of components as their objects are attached, activated,
// deactivated and destroyed, and runs the per-frame Start and Update passes. Hooks that raise
// are logged and skipped, so that one failing component never stops the frame.
namespace Engine {

class Component;
class GameObject;

class Lifecycle {
public:
    // A component was added: it joins the frame passes and wakes when its object is active.
    static void Added(Component& component);
    // The subtree of root became active (inactive) in the hierarchy.
    static void Activated(GameObject& root);
    static void Deactivated(GameObject& root);
    static void EnabledChanged(Component& component);
    static void RunStarts();
    static void RunUpdates();
    static void DestroyLater(GameObject& object);
    static void DestroyNow(GameObject& object);
    static void FlushDestroyed();
    // Forgets every component and pending destruction (tests, shutdown).
    static void Clear();

private:
    static void Call(Component& component, void (Component::*hook)(), const char* name);
    static void GoLive(Component& component);
};

} // namespace Engine
