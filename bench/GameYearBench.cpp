// A whole game year of a new school, headless, with every event family of the running game,
// every popup answered at once (the enrolment plan confirmed as proposed, each class's course
// plan filled, offers and waves taken). Reports game days per second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "Engine/Application.h"
#include "Engine/Button.h"
#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Random.h"
#include "Engine/Resources.h"
#include "Engine/Text.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/EnrollControl.h"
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

} // namespace

BENCHMARK(BM_GameYear)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
