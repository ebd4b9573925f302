#pragma once
// A running stage headless, for the game's screens and events: the shipped configuration and
// templates on the stage canvas (every screen of the stage in the main scene's order), so the
// stage registers its whole catalogue against them. Tests play through the test driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "Engine/Application.h"
#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Prefab.h"
#include "Engine/Random.h"
#include "Engine/TestDriver.h"
#include "Engine/Text.h"
#include "RootGuard.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/GradeInfo.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/StudentInfo.h"
#include "Scripts/Event/EventHandler.h"
#include "Scripts/GameComponents.h"
#include "Scripts/StageManager.h"
#include "StageCanvas.h"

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
    // First, so that the shipped root outlasts everything the test builds on it.
    RootGuard root_guard{ShippedResources()};

    void SetUp() override
    {
        Engine::Application::Reset();
        Engine::Prefab::ClearCache();
        Engine::SetLogSink([this](Engine::LogLevel level, std::string_view line) {
            if (level >= Engine::LogLevel::Warn) logged.emplace_back(line);
        });
        Velmora::Conf::ConfManager::Reset();
        Velmora::Conf::ConfManager::Instance().Init();
        RegisterGameComponents();
        Engine::Random::SetSeed(7);

        root = StageCanvas::Build(0.01f, 0.01f);
        stage = root->Find("Stage")->GetComponent<StageManager>();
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
    // A new school past its opening guide, in state Work (the start date's events queued).
    void NewSchool()
    {
        stage->StartNew("育才中学", false);
        stage->OnGuideCompleted();
    }
    // A new school with the start date's events dropped, held in Pause so that no day passes
    // (and no popup comes up) while its screens are shown.
    void HeldSchool()
    {
        NewSchool();
        DrainEvents();
        stage->SetState(StageState::Pause);
    }
    // A new school with the start date's events dropped and no random incidents, for tests that
    // await their own popups while days pass.
    void QuietSchool()
    {
        NewSchool();
        DrainEvents();
        stage->EventProducer().UnRegisterTrigger("ThingCalc");
    }
    // The event's popup is gone and its handler holds no event any more.
    bool Ended(const char* name)
    {
        return !Active("PopupPanel") && stage->EventManager().GetEventHandler(name)->Event() == nullptr;
    }
    Velmora::Data::StudentInfo& Students() { return School().StudentInfo(); }
    Velmora::Data::GradeInfo& Class(int key) { return *Students().GetGradeInfo(key, true); }
    // Empty classes under the given keys (0 to 3), made as the years make them: each enters as
    // class 0 and moves up one key a year.
    void Classes(std::initializer_list<int> keys)
    {
        for (int key = 3; key >= 0; --key) {
            if (std::find(keys.begin(), keys.end(), key) != keys.end()) Students().EnterEnroll();
            if (key > 0) Students().EnterNewYear();
        }
    }
    // Queues an event with its arguments and lets the stage take it up.
    void Post(const std::string& name, Velmora::Base::Table args = Velmora::Base::Table::object())
    {
        auto info = stage->EventManager().AllocEvent();
        info->SetName(name);
        info->Args() = std::move(args);
        stage->EventManager().AppendEvent(std::move(info));
        driver.StepFrames(1);
    }
    // Steps time while the popup is up, at most limit seconds; the seconds it stayed.
    float WaitClosed(float limit = 7.0f)
    {
        float waited = 0.0f;
        for (; Active("PopupPanel") && waited < limit; waited += 0.1f) driver.StepSeconds(0.1f);
        return waited;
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
