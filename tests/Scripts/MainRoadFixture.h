#pragma once
// A running stage headless, for the main-road screens and events: the shipped configuration and
// templates, a canvas with the stage driver, the event popup, and the main-road screens over it,
// with their triggers and handlers registered. Tests play through the test driver.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Application.h"
#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Prefab.h"
#include "Engine/Random.h"
#include "Engine/Resources.h"
#include "Engine/TemplateLoader.h"
#include "Engine/TestDriver.h"
#include "Engine/Text.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Event/MainRoadCatalog.h"
#include "Scripts/MainRoadComponents.h"
#include "Scripts/StageManager.h"

namespace MainRoadTest {

// Answers the scripted integers in order (the low end of the range once they run out) and keeps
// every range asked, so a test can check the totals a weighted draw used.
struct ScriptedRandom : Engine::IRandomSource {
    std::vector<std::int32_t> values;
    std::vector<std::pair<std::int32_t, std::int32_t>> asked;
    std::int32_t Range(std::int32_t min, std::int32_t max) override
    {
        asked.emplace_back(min, max);
        if (values.empty()) return min;
        const std::int32_t v = values.front();
        values.erase(values.begin());
        return v;
    }
    float Range(float min, float) override { return min; }
};

class StageTest : public ::testing::Test {
protected:
    // The stage's screen fields and the templates that fill them, drawn in this order over the popup.
    static inline const std::vector<std::pair<std::string, std::string>> kPanels = {
        {"AdmitPanel", "Prefab/AdmitPanel"},
        {"BudgetPanel", "Prefab/BudgetPanel"},
        {"EnrollPanel", "Prefab/EnrollPanel"},
        {"TstatePanel", "Prefab/TstatePanel"},
    };
    // Menu screens: no stage field.
    static inline const std::vector<std::string> kMenuScreens = {"Prefab/EmployPanel", "Prefab/HhelpPanel", "Prefab/HkeepPanel",
                                                                  "Prefab/HstatePanel", "Prefab/HbuildPanel"};

    void SetUp() override
    {
        Engine::Resources::SetRoot(std::filesystem::path(VELMORA_SOURCE_DIR) / "res");
        Engine::Application::Reset();
        Engine::Prefab::ClearCache();
        Engine::SetLogSink([this](Engine::LogLevel level, std::string_view line) {
            if (level >= Engine::LogLevel::Warn) logged.emplace_back(line);
        });
        Velmora::Conf::ConfManager::Reset();
        Velmora::Conf::ConfManager::Instance().Init();
        RegisterStageComponents();
        RegisterMainRoadComponents();
        Engine::Random::SetSeed(7);

        nlohmann::json stage_fields = {{"PopupPanel", "PopupPanel"}, {"DayLength", 0.01}, {"PopupInter", 0.01}};
        nlohmann::json children = nlohmann::json::array();
        children.push_back({{"name", "Stage"}, {"components", {{{"type", "StageManager"}, {"fields", stage_fields}}}}});
        children.push_back({{"template", "Prefab/PopupForm"}, {"name", "PopupPanel"}, {"active", false}});
        for (const auto& [field, path] : kPanels) {
            children.push_back({{"template", path}});
            children[0]["components"][0]["fields"][field] = path.substr(7);
        }
        for (const auto& path : kMenuScreens) children.push_back({{"template", path}});
        const nlohmann::json canvas = {{"name", "Canvas"},
                                       {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}}},
                                       {"components", {{{"type", "CanvasScaler"}, {"fields", {{"uiScaleMode", 1}, {"referenceResolution", {1080, 1920}}, {"matchWidthOrHeight", 0.5}}}}}},
                                       {"children", children}};
        root = Engine::GameObject::Attach(Engine::TemplateLoader::BuildTemplate(canvas, "MainRoadCanvas"), nullptr);
        stage = root->Find("Stage")->GetComponent<StageManager>();
        // The stage's own catalogue does not list these families yet; register them as it will.
        for (const auto& entry : Velmora::Event::MainRoadTriggers())
            if (!stage->EventProducer().GetEventTrigger(entry.key))
                stage->EventProducer().RegisterTrigger(entry.key, entry.make(stage->SchoolInfo(), stage->EventManager()));
        for (const auto& entry : Velmora::Event::MainRoadHandlers())
            if (!stage->EventManager().GetEventHandler(entry.name)) stage->EventManager().RegisterHandler(entry.name, entry.make(*stage));
    }
    void TearDown() override
    {
        Engine::Application::Reset();
        Engine::SetLogSink({});
    }

    Velmora::Data::SchoolInfo& School() { return stage->SchoolInfo(); }
    void SetMoney(std::int64_t money)
    {
        School().DecreaseMoney(School().Money());
        School().IncreaseMoney(money);
    }
    // The queued events' names, emptying the queue.
    std::vector<std::string> DrainEvents()
    {
        std::vector<std::string> names;
        while (auto info = stage->EventManager().RemoveEvent()) names.push_back(info->Name());
        return names;
    }
    // A new school past its opening guide, in state Work.
    void NewSchool()
    {
        stage->StartNew("育才中学", false);
        stage->OnGuideCompleted();
    }
    std::string Text(const std::string& path) { return driver.TextOf("Canvas/" + path); }
    bool Click(const std::string& path) { return driver.Click("Canvas/" + path); }
    bool Active(const std::string& path) { return driver.IsActive("Canvas/" + path); }
    // The texts of the active rows of a list, each row's cells joined by "|".
    std::vector<std::string> Rows(const std::string& content)
    {
        std::vector<std::string> out;
        Engine::GameObject* list = root->Find(content);
        for (int i = 0; i < list->childCount(); ++i) {
            Engine::GameObject* row = list->GetChild(i);
            if (!row->activeSelf()) continue;
            std::string line;
            for (int c = 0; c < row->childCount(); ++c) {
                Engine::GameObject* cell = row->GetChild(c);
                auto* text = cell->GetComponent<Engine::Text>();
                if (!text && cell->childCount() > 0) text = cell->GetChild(0)->GetComponent<Engine::Text>();
                line += (c ? "|" : "") + (text ? text->text() : std::string());
            }
            out.push_back(line);
        }
        return out;
    }

    Engine::GameObject* root = nullptr;
    StageManager* stage = nullptr;
    Engine::TestDriver driver;
    std::vector<std::string> logged;
};

} // namespace MainRoadTest
