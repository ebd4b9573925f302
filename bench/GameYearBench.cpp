// A whole game year of a new school, headless, every popup answered at once (the enrolment plan
// confirmed as proposed, offers and waves taken). Reports game days per second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "Engine/Application.h"
#include "Engine/Button.h"
#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Random.h"
#include "Engine/Resources.h"
#include "Engine/TemplateLoader.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/EnrollControl.h"
#include "Scripts/Event/MainRoadCatalog.h"
#include "Scripts/MainRoadComponents.h"
#include "Scripts/StageManager.h"

namespace {

StageManager* BuildStage(Engine::GameObject*& root)
{
    nlohmann::json stage = {{"name", "Stage"},
                            {"components",
                             {{{"type", "StageManager"},
                               {"fields",
                                {{"PopupPanel", "PopupPanel"}, {"EnrollPanel", "EnrollPanel"}, {"TstatePanel", "TstatePanel"},
                                 {"BudgetPanel", "BudgetPanel"}, {"DayLength", 0.000001}, {"PopupInter", 0.0}}}}}}};
    nlohmann::json children = {stage,
                               {{"template", "Prefab/PopupForm"}, {"name", "PopupPanel"}, {"active", false}},
                               {{"template", "Prefab/EnrollPanel"}},
                               {{"template", "Prefab/TstatePanel"}},
                               {{"template", "Prefab/BudgetPanel"}}};
    const nlohmann::json canvas = {{"name", "Canvas"}, {"children", children}};
    root = Engine::GameObject::Attach(Engine::TemplateLoader::BuildTemplate(canvas, "GameYearBench"), nullptr);
    auto* manager = root->Find("Stage")->GetComponent<StageManager>();
    for (const auto& entry : Velmora::Event::MainRoadTriggers())
        if (!manager->EventProducer().GetEventTrigger(entry.key))
            manager->EventProducer().RegisterTrigger(entry.key, entry.make(manager->SchoolInfo(), manager->EventManager()));
    for (const auto& entry : Velmora::Event::MainRoadHandlers())
        if (!manager->EventManager().GetEventHandler(entry.name)) manager->EventManager().RegisterHandler(entry.name, entry.make(*manager));
    return manager;
}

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
        RegisterStageComponents();
        RegisterMainRoadComponents();
        Engine::Random::SetSeed(11);
        Engine::GameObject* root = nullptr;
        StageManager* stage = BuildStage(root);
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
