#pragma once
// The platform layer's dialogs: a copy of a panel template drawn over the current scene, and its
// removal by a handler that may outlive it.
#include <memory>
#include <string_view>

namespace Engine {
class GameObject;
}

namespace Talvek::SDK {

class FormTool {
public:
    FormTool() = delete;

    // A copy of the template at the origin, full size, unscaled, drawn as a screen overlay.
    static Engine::GameObject* Show(std::string_view path);
};

// A shown dialog as its service holds it: the object and whether it still exists.
class ShownForm {
public:
    void Set(Engine::GameObject* form);
    Engine::GameObject* Get() const;
    // Destroys the dialog when it still exists and forgets it.
    void Close();

private:
    Engine::GameObject* form_ = nullptr;
    std::weak_ptr<const void> alive_;
};

} // namespace Talvek::SDK
