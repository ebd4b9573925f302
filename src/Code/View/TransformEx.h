#pragma once
// Operations on the ordered children of a scene node, for lists that reuse their rows and
// add rows by copying one or by instantiating a template. A negative index, a refer that names
// no child, or a template that does not exist raises (std::out_of_range, Engine::TemplateError).
#include <string>

namespace Engine {
class GameObject;
}

class TransformEx {
public:
    TransformEx() = delete;

    static void HideChilds(Engine::GameObject& form);
    static void HideChild(Engine::GameObject& form, int index);
    // Child index, activated; nullptr when there is no such child.
    static Engine::GameObject* GetChildEx(Engine::GameObject& form, int index);
    // Child index, or else a copy of child refer added as the last child at refer's place in the
    // world with local scale 1; activated either way.
    static Engine::GameObject* GetChildEx(Engine::GameObject& form, int index, int refer);
    // Child index untouched, or else a new instance of the template at path added as the last
    // child with local scale 1, active as the template is.
    static Engine::GameObject* GetChildEx(Engine::GameObject& form, int index, const std::string& path);
};
