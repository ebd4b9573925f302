/*
 * Holds two scenes in one shared state and replaces the active one on a load. LoadScene only
 * records a name; ApplyPendingLoad later takes that name and hands it to LoadSceneNow, which does
 * the swap. The persistent scene is left alone by a load and is emptied only by Clear.
 */
#include "Engine/SceneManager.h"

#include <memory>
#include <optional>

#include "Engine/GameObject.h"
#include "Engine/Lifecycle.h"
#include "Engine/Log.h"
#include "Engine/Scene.h"
#include "Engine/TemplateLoader.h"

namespace Engine {
namespace {

struct State {
    std::unique_ptr<Scene> active = std::make_unique<Scene>("");
    std::unique_ptr<Scene> persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    std::optional<std::string> pending;
};

State& S()
{
    static State state;
    return state;
}

void DestroyRoots(Scene& scene)
{
    // Roots returns a copy of the list, so a root that leaves the scene while it is destroyed does
    // not upset this loop.
    for (GameObject* root : scene.Roots()) Lifecycle::DestroyNow(*root);
}

} // namespace

Scene& SceneManager::ActiveScene() { return *S().active; }
Scene& SceneManager::PersistentScene() { return *S().persistent; }

std::vector<GameObject*> SceneManager::AllRoots()
{
    auto roots = S().active->Roots();
    const auto kept = S().persistent->Roots();
    roots.insert(roots.end(), kept.begin(), kept.end());
    return roots;
}

// A second request made before the first is applied replaces it.
void SceneManager::LoadScene(std::string name) { S().pending = std::move(name); }

void SceneManager::LoadSceneNow(std::string_view name)
{
    const std::string source = "Scene/" + std::string(name);
    auto roots = TemplateLoader::BuildScene(TemplateLoader::Read(source, "no such scene"), source);
    // The old roots are destroyed while their scene is still the active one; the scene itself is
    // replaced after that.
    DestroyRoots(*S().active);
    S().active = std::make_unique<Scene>(std::string(name));
    // Every object of the scene exists before the first of them wakes, so that a wake-up can
    // find the others.
    std::vector<std::pair<GameObject*, bool>> attached;
    for (auto& root : roots) {
        attached.emplace_back(root.get(), root->activeSelf());
        // The root's own flag is remembered first, so a root described as inactive stays inactive
        // after the load.
        root->SetActive(false);
        GameObject::AttachToScene(std::move(root), *S().active);
    }
    for (auto& [root, active] : attached)
        if (!root->AliveToken().expired()) root->SetActive(active);
}

bool SceneManager::ApplyPendingLoad()
{
    if (!S().pending) return false;
    // The request is cleared before the load runs: a failing load is not tried again each frame,
    // and a LoadScene made by a waking object stays pending for the next call.
    const std::string name = std::move(*S().pending);
    S().pending.reset();
    try {
        LoadSceneNow(name);
        return true;
    } catch (const std::exception& e) {
        Log(LogLevel::Error, std::string("scene load failed: ") + e.what());
        return false;
    }
}

void SceneManager::Clear()
{
    DestroyRoots(*S().active);
    DestroyRoots(*S().persistent);
    S().active = std::make_unique<Scene>("");
    // Cleared last, so a load requested while the objects were being destroyed is dropped too.
    S().pending.reset();
}

} // namespace Engine
