#pragma once
// Object templates by resource path ("Prefab/EmployItem" is res/Prefab/EmployItem.json). A
// template is built and checked once (every reference resolves), kept detached, and copied for
// each instance.
#include <memory>
#include <string_view>

namespace Engine {

class GameObject;

class Prefab {
public:
    // Loads and checks the template; raises TemplateError when it is missing or malformed or a
    // reference does not resolve.
    static const GameObject& Load(std::string_view path);
    // A new instance under parent (or as a root of the active scene), active as the template is.
    static GameObject* Instantiate(std::string_view path, GameObject* parent = nullptr,
                                   bool worldPositionStays = false);
    // Forgets loaded templates (after the resource root changed).
    static void ClearCache();
};

} // namespace Engine
