/*
 * Owns the root objects of a scene and lends out plain pointers to them, as a list in stored order
 * or singly by name.
 */
#include "Engine/Scene.h"

#include "Engine/GameObject.h"

namespace Engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

// Defaulted here, where GameObject is a complete type, as destroying its unique_ptrs requires.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::Roots() const
{
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_) out.push_back(r.get());
    return out;
}

GameObject* Scene::FindRoot(std::string_view name) const
{
    for (const auto& r : roots_)
        if (r->name() == name) return r.get();
    return nullptr;
}

} // namespace Engine
