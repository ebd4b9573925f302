/*
 * Builds each template on its first Load, keeps it in a process-wide cache, and copies it for
 * every Instantiate. The set of names under construction turns a circular reference into an error
 * instead of endless recursion.
 */
#include "Engine/Prefab.h"

#include <map>
#include <set>
#include <string>

#include "Engine/GameObject.h"
#include "Engine/TemplateLoader.h"

namespace Engine {
namespace {

struct Cache {
    std::map<std::string, std::unique_ptr<GameObject>, std::less<>> templates;
    // Templates being built, to catch a template that contains itself.
    std::set<std::string, std::less<>> building;
};

Cache& C()
{
    static Cache cache;
    return cache;
}

} // namespace

const GameObject& Prefab::Load(std::string_view path)
{
    auto& cache = C();
    if (auto it = cache.templates.find(path); it != cache.templates.end()) return *it->second;
    const std::string name(path);
    if (cache.building.count(name)) throw TemplateError(name + ": the template contains itself");
    // Reading comes before the name is marked, so a failed read leaves nothing to undo.
    const nlohmann::json description = TemplateLoader::Read(name, "no such template");
    cache.building.insert(name);
    try {
        auto tree = TemplateLoader::BuildTemplate(description, name);
        cache.building.erase(name);
        // The object is held by pointer, so the returned reference stays valid as the cache grows,
        // until ClearCache destroys it.
        return *cache.templates.emplace(name, std::move(tree)).first->second;
    } catch (...) {
        cache.building.erase(name);
        throw;
    }
}

GameObject* Prefab::Instantiate(std::string_view path, GameObject* parent, bool worldPositionStays)
{
    return GameObject::Instantiate(Load(path), parent, worldPositionStays);
}

void Prefab::ClearCache() { C().templates.clear(); }

} // namespace Engine
