// A whole game year of a new school, headless, with every event family of the running game,
// every popup answered at once (the enrolment plan confirmed as proposed, each class's course
// plan filled, offers and waves taken). Reports game days per second. A second run plays thirty
// years under the main scene's game root, so the monthly auto save runs as in the game (written
// to a scratch data folder), and reports game days per second in years 1, 10 and 30 and the
// longest frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Engine/Application.h"
#include "Engine/Button.h"
#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Random.h"
#include "Engine/Resources.h"
#include "Engine/SaveWorker.h"
#include "Engine/Settings.h"
#include "Engine/Text.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/EnrollControl.h"
#include "Scripts/GameControl.h"
#include "Scripts/GameComponents.h"
#include "Scripts/StageManager.h"
#include "StageCanvas.h"

namespace {

void Press(Engine::GameObject* root, const std::string& path)
{
    root->Find(path)->GetComponent<Engine::Button>()->onClick.Invoke();
}

// Answers the popup on screen the way the end-to-end player does.
void Answer(Engine::GameObject* root, StageManager& stage)
{
    const auto* event = stage.EventManager().HandleEvent();
    const std::string name = event ? event->Name() : std::string();
    if (name == "EnrollStart") {
        Press(root, "PopupPanel/Dialog/Middle");
        stage.EnrollPanel->GetComponent<EnrollControl>()->OnConfirmClick();
        return;
    }
    if (name == "Examine") {
        // The regular test's results: the score screen, read and closed.
        Press(root, "PopupPanel/Dialog/Middle");
        Press(root, "ScorePanel/Body/CloseButton");
        return;
    }
    if (name == "FirstTeachStart" || name == "SecondTeachStart") {
        // Each class's plan: the lessons left all go to the first subject, then confirm.
        Press(root, "PopupPanel/Dialog/Middle");
        for (int plans = 0; stage.CoursePanel->activeSelf() && plans < 4; ++plans) {
            auto* left = root->Find("CoursePanel/Body/OverplusText")->GetComponent<Engine::Text>();
            for (int i = 0; i < 100 && left->text() != "0"; ++i) Press(root, "CoursePanel/Body/View/Content/CourseItem0/Increase");
            Press(root, "CoursePanel/Body/ConfirmButton");
        }
        return;
    }
    for (const char* button : {"Right", "Middle", "Left"}) {
        Engine::GameObject* node = root->Find(std::string("PopupPanel/Dialog/") + button);
        if (node && node->activeSelf()) {
            Press(root, std::string("PopupPanel/Dialog/") + button);
            return;
        }
    }
}

void BM_GameYear(benchmark::State& state)
{
    Engine::Resources::SetRoot(std::filesystem::path(VELMORA_SOURCE_DIR) / "res");
    Engine::SetLogSink([](Engine::LogLevel, std::string_view) {});
    Velmora::Conf::ConfManager::Reset();
    Velmora::Conf::ConfManager::Instance().Init();
    std::int64_t days = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Engine::Application::Reset();
        RegisterGameComponents();
        Engine::Random::SetSeed(11);
        Engine::GameObject* root = StageCanvas::Build(0.000001f, 0.0f);
        StageManager* stage = root->Find("Stage")->GetComponent<StageManager>();
        stage->StartNew("育才中学", false);
        stage->OnGuideCompleted();
        state.ResumeTiming();
        const auto& clock = stage->SchoolInfo().TimeManager();
        const std::int32_t start = clock.CurrentYear();
        std::int32_t last_day = clock.CurrentDay();
        while (clock.CurrentYear() == start || clock.CurrentMonth() < 7) {
            // A bankrupt school ends the year early.
            if (stage->State() != StageState::Work && stage->State() != StageState::Popup) break;
            if (stage->State() == StageState::Popup && root->Find("PopupPanel")->activeSelf()) Answer(root, *stage);
            Engine::Application::Step(1.0f / 30.0f);
            if (clock.CurrentDay() != last_day) {
                last_day = clock.CurrentDay();
                ++days;
            }
        }
    }
    state.counters["game_days_per_s"] = benchmark::Counter(static_cast<double>(days), benchmark::Counter::kIsRate);
    Engine::Application::Reset();
    Engine::SetLogSink({});
}

void BM_ThirtyYearsWithAutoSave(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "velmora-thirty-years-bench";
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch);
    setenv("VELMORA_DATA", scratch.c_str(), 1);
    Engine::Settings::Open(scratch / "settings.db");
    Engine::Resources::SetRoot(std::filesystem::path(VELMORA_SOURCE_DIR) / "res");
    Engine::SetLogSink([](Engine::LogLevel, std::string_view) {});
    std::vector<double> rates;
    double longest = 0;
    std::int32_t days_left = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Engine::Application::Reset();
        RegisterGameComponents();
        Engine::Random::SetSeed(11);
        // The game root as the main scene holds it; it wakes only beside the platform layer's node.
        Engine::GameObject::Create("SDK");
        Engine::GameObject::Create("Game")->AddComponent<GameControl>();
        Engine::GameObject* root = StageCanvas::Build(0.000001f, 0.0f);
        StageManager* stage = root->Find("Stage")->GetComponent<StageManager>();
        GameControl::Instance->DataManager().SetIdent(1);
        stage->StartNew("育才中学", false);
        stage->OnGuideCompleted();
        state.ResumeTiming();
        const auto& clock = stage->SchoolInfo().TimeManager();
        std::int32_t last_day = clock.CurrentDay(), year = clock.CurrentYear(), days = 0;
        auto year_start = Clock::now();
        // A game that stops moving (a screen this player does not answer) ends the run there.
        for (int idle = 0; rates.size() < 30 && idle < 3000; ++idle) {
            if (stage->State() != StageState::Work && stage->State() != StageState::Popup) break;
            if (stage->State() == StageState::Popup && root->Find("PopupPanel")->activeSelf()) Answer(root, *stage);
            const auto frame = Clock::now();
            Engine::Application::Step(1.0f / 30.0f);
            longest = std::max(longest, std::chrono::duration<double>(Clock::now() - frame).count());
            if (clock.CurrentDay() == last_day) continue;
            last_day = clock.CurrentDay();
            idle = 0;
            ++days;
            if (clock.CurrentYear() == year) continue;
            rates.push_back(days / std::chrono::duration<double>(Clock::now() - year_start).count());
            year = clock.CurrentYear();
            days = 0;
            year_start = Clock::now();
        }
        days_left = days;
        Engine::SaveWorker::Wait();
    }
    for (std::size_t year : {1u, 10u, 30u})
        if (rates.size() >= year) state.counters["days_per_s_year" + std::to_string(year)] = rates[year - 1];
    state.counters["years"] = static_cast<double>(rates.size());
    state.counters["days_in_last_year"] = static_cast<double>(days_left);
    state.counters["longest_frame_ms"] = longest * 1000.0;
    Engine::Application::Reset();
    Engine::SetLogSink({});
    std::filesystem::remove_all(scratch);
}

} // namespace

BENCHMARK(BM_GameYear)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ThirtyYearsWithAutoSave)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
