#pragma once
// Operations of components that a template can wire to a widget's event by name (a close
// button calling its screen's OnCloseClick). Wired calls belong to the template: clearing an
// event's run-time listeners keeps them, and a clone calls the copied component.
#include <functional>
#include <memory>
#include <string>

namespace Engine {

class Component;

struct MethodInfo {
    std::string name;
    std::function<void(Component&)> call;
};

struct PersistentCall {
    Component* target = nullptr;
    // Expires with the target; a call to a destroyed component is skipped.
    std::weak_ptr<const void> alive;
    const MethodInfo* method = nullptr;
};

} // namespace Engine
