// The template loader: a template or a scene description from bytes, built with the game's
// component types against the shipped templates it may name.
#include "Engine/Application.h"
#include "Engine/GameObject.h"
#include "Engine/Prefab.h"
#include "Engine/TemplateLoader.h"
#include "FuzzSupport.h"
#include "Scripts/GameComponents.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::QuietLog();
    Fuzz::LoadShippedConfiguration();
    RegisterGameComponents();
    Engine::Application::Reset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    nlohmann::json root;
    try {
        root = Engine::TemplateLoader::Parse(Fuzz::Bytes(data, size), "fuzz");
        if (root.is_object() && root.contains("roots"))
            Engine::TemplateLoader::BuildScene(root, "fuzz");
        else
            Engine::TemplateLoader::BuildTemplate(root, "fuzz");
    } catch (const Engine::TemplateError&) {
    }
    return 0;
}
