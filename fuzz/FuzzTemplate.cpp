// The template loader: the input built with the game's component types against the shipped
// templates it may name, both as a template and as a scene, the scene loaded by name as the game
// loads one (every input, also an object without "roots") and then run for one frame.
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "Engine/Application.h"
#include "Engine/GameObject.h"
#include "Engine/Prefab.h"
#include "Engine/Resources.h"
#include "Engine/SceneManager.h"
#include "Engine/TemplateLoader.h"
#include "FuzzSupport.h"
#include "Scripts/GameComponents.h"

namespace fs = std::filesystem;

namespace {

// The shipped resources seen through links, with a scene folder of its own that also holds the
// input as the scene "fuzz".
fs::path Root()
{
    static const fs::path root = [] {
        Fuzz::UseShippedResources();
        const fs::path shipped = Engine::Resources::Root();
        const fs::path dir = fs::temp_directory_path() / ("velmora-fuzz-template-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "Scene");
        for (const auto& entry : fs::directory_iterator(shipped))
            if (entry.path().filename() != "Scene")
                fs::create_directory_symlink(entry.path(), dir / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(shipped / "Scene"))
            fs::create_symlink(entry.path(), dir / "Scene" / entry.path().filename());
        return dir;
    }();
    return root;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::QuietLog();
    Fuzz::LoadShippedConfiguration();
    Engine::Resources::SetRoot(Root());
    RegisterGameComponents();
    Engine::Application::Reset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    nlohmann::json root;
    try {
        root = Engine::TemplateLoader::Parse(Fuzz::Bytes(data, size), "fuzz");
    } catch (const Engine::TemplateError&) {
        return 0;
    }
    try {
        Engine::TemplateLoader::BuildTemplate(root, "fuzz");
    } catch (const Engine::TemplateError&) {
    }
    std::ofstream(Root() / "Scene" / "fuzz.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    try {
        Engine::SceneManager::LoadSceneNow("fuzz");
        Engine::Application::Step(1.0f / 30.0f);
    } catch (const Engine::TemplateError&) {
    }
    Engine::Application::Reset();
    return 0;
}
