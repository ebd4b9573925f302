// Cost of the headless frame loop and of template instances, the engine's share of a busy
// list screen: one frame over a list of 200 rows, and creating one row from its template.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "Engine/Application.h"
#include "Engine/Button.h"
#include "Engine/GameObject.h"
#include "Engine/Prefab.h"
#include "Engine/Resources.h"
#include "Engine/Text.h"
#include "Engine/VerticalLayoutGroup.h"

namespace {

constexpr const char* kRow = R"(Prefab/BenchRow)";

void UseFixtures()
{
    Engine::Resources::SetRoot(std::filesystem::path(VELMORA_SOURCE_DIR) / "tests/Code/View/Fixtures/res");
}

void BM_FrameOfListScreen(benchmark::State& state)
{
    Engine::Application::Reset();
    Engine::GameObject* list = Engine::GameObject::Create("List");
    list->AddComponent<Engine::VerticalLayoutGroup>();
    for (int i = 0; i < 200; ++i) {
        Engine::GameObject* row = Engine::GameObject::Create("Row", list);
        row->AddComponent<Engine::Button>();
        Engine::GameObject::Create("Label", row)->AddComponent<Engine::Text>()->SetText("教师");
    }
    for (auto _ : state) Engine::Application::Step(1.0f / 30.0f);
    Engine::Application::Reset();
}
BENCHMARK(BM_FrameOfListScreen);

void BM_InstantiateRowTemplate(benchmark::State& state)
{
    UseFixtures();
    Engine::Application::Reset();
    Engine::GameObject* list = Engine::GameObject::Create("List");
    for (auto _ : state) {
        Engine::GameObject* row = Engine::Prefab::Instantiate("Prefab/TipsItem", list);
        benchmark::DoNotOptimize(row);
        Engine::GameObject::DestroyImmediate(row);
    }
    Engine::Application::Reset();
}
BENCHMARK(BM_InstantiateRowTemplate);

} // namespace

BENCHMARK_MAIN();
