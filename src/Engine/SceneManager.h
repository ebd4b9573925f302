#pragma once
// The active scene, the scene of objects kept across loads, and scene loading. A scene file is
// res/Scene/<name>.json in the template format (see TemplateLoader.h): {"roots": [node, ...]}.
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;
class Scene;

class SceneManager {
public:
    // Always present; empty ("") until a scene is loaded.
    static Scene& ActiveScene();
    static Scene& PersistentScene();
    // Roots in drawing order: the active scene's, then the kept ones (drawn over the scene).
    static std::vector<GameObject*> AllRoots();

    // Loads at the end of the current frame (of the next one when called between frames), as
    // loading from inside a component would otherwise destroy that component mid-call.
    static void LoadScene(std::string name);
    // Loads now: builds the new scene (raising TemplateError when it cannot, with the old
    // scene untouched), destroys the old scene's objects, then attaches and wakes the new ones.
    static void LoadSceneNow(std::string_view name);
    // Runs a requested load; called by the application loop. True when a new scene arrived.
    static bool ApplyPendingLoad();

    // Destroys every object of both scenes through the lifecycle (shutdown, tests).
    static void Clear();
};

} // namespace Engine
