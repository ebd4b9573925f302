#pragma once
// Shared fixture of the presentation tests: the game's own resources (theme, sounds, video),
// a clean world, the backend started once for the program (no sound device), and the sample
// screen: a title, a scrolling list, a dropdown, an input and a button.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Application.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/Log.h"
#include "Engine/Resources.h"
#include "Engine/Sdl/Backend.h"
#include "Engine/TemplateLoader.h"
#include "Engine/TestDriver.h"
#include "Engine/Text.h"
#include "RootGuard.h"

namespace SdlTest {

inline std::filesystem::path Fixture(const std::string& name)
{
    return std::filesystem::path(VELMORA_SOURCE_DIR) / "tests/Engine/Sdl/Fixtures" / name;
}

inline std::string ReadFile(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A node of the given size and place showing a plain fill of color.
inline Engine::GameObject* ImageNode(const std::string& name, Engine::GameObject* parent, Engine::Vector2 size,
                                     Engine::Vector2 at, Engine::Color color)
{
    Engine::GameObject* node = Engine::GameObject::Create(name, parent);
    node->SetRectSize(size);
    node->rect().anchoredPosition = at;
    node->AddComponent<Engine::Image>()->color = color;
    return node;
}

class World : public ::testing::Test {
protected:
    RootGuard root_guard{ShippedResources()};

    void SetUp() override
    {
        // The backend reads its font setting; keep the test's store out of the player's data.
        static const bool data = [] {
            if (std::getenv("VELMORA_DATA")) return true;
            static const auto dir =
                std::filesystem::temp_directory_path() / ("velmora-sdl-" + std::to_string(::getpid()));
            ::setenv("VELMORA_DATA", dir.c_str(), 1);
            std::atexit([] {
                std::error_code ec;
                std::filesystem::remove_all(dir, ec);
            });
            return true;
        }();
        (void)data;
        Engine::Application::Reset();
        Engine::Sdl::Backend::Start({.audio = false});
        Engine::SetLogSink([this](Engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
    }
    void TearDown() override
    {
        Engine::Application::Reset();
        Engine::SetLogSink({});
    }

    // The sample screen as a root of the scene, with rows list rows filled in.
    Engine::GameObject* Sample(int rows = 12)
    {
        const auto json = Engine::TemplateLoader::Parse(ReadFile(Fixture("Sample.json")), "Sample");
        Engine::GameObject* canvas =
            Engine::GameObject::Attach(Engine::TemplateLoader::BuildTemplate(json, "Sample"), nullptr);
        Engine::GameObject* content = canvas->Find("Panel/List/Content");
        const Engine::GameObject* row = content->FindChild("Row");
        for (int i = 1; i <= rows; ++i) {
            Engine::GameObject* r = Engine::GameObject::Instantiate(*row, content);
            r->SetName("Row" + std::to_string(i));
            r->Find("Label")->GetComponent<Engine::Text>()->SetText(
                "第" + std::to_string(i) + "名  王小明  高二(3)班  成绩 " + std::to_string(700 - i * 7));
            r->SetActive(true);
        }
        Engine::Application::Step(1.0f / 30.0f); // lays the rows out
        return canvas;
    }

    std::vector<std::string> logged;
    Engine::TestDriver driver;
};

} // namespace SdlTest
