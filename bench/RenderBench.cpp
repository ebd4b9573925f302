// One frame of the busiest kind of screen, a list of 30 rows of Chinese text, drawn by SDL's
// software renderer into memory (what the headless backend and the capture do; an accelerated
// window is faster). Measured at the default window size and at the full design size, beside the
// frame of an empty scene of the same size (the clear and the background alone) as a reference;
// the list frame's counter xEmpty is its time over the empty frame's of the same size and run.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include <benchmark/benchmark.h>

#include "Engine/Application.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/Resources.h"
#include "Engine/ScrollRect.h"
#include "Engine/Sdl/Backend.h"
#include "Engine/Sdl/Offscreen.h"
#include "Engine/Text.h"
#include "Engine/VerticalLayoutGroup.h"

namespace {

void BuildList()
{
    using Engine::GameObject;
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->rect().anchorMin = {0, 0};
    canvas->rect().anchorMax = {1, 1};
    canvas->rect().sizeDelta = {0, 0};
    GameObject* list = GameObject::Create("List", canvas);
    list->SetRectSize({1000, 1700});
    list->AddComponent<Engine::Image>()->sprite = "Theme/panel";
    GameObject* content = GameObject::Create("Content", list);
    content->rect().anchorMin = {0, 1};
    content->rect().anchorMax = {1, 1};
    content->rect().pivot = {0.5f, 1};
    content->rect().sizeDelta = {0, 30 * 110};
    auto* scroll = list->AddComponent<Engine::ScrollRect>();
    scroll->content = content;
    auto* layout = content->AddComponent<Engine::VerticalLayoutGroup>();
    layout->spacing = 10;
    for (int i = 1; i <= 30; ++i) {
        GameObject* row = GameObject::Create("Row" + std::to_string(i), content);
        row->SetRectSize({960, 100});
        row->AddComponent<Engine::Image>()->sprite = "Theme/row";
        GameObject* label = GameObject::Create("Label", row);
        label->SetRectSize({900, 100});
        auto* text = label->AddComponent<Engine::Text>();
        text->fontSize = 34;
        text->alignment = Engine::TextAnchor::MiddleLeft;
        text->SetText("第" + std::to_string(i) + "名 李华 高三(2)班 <color=#C0392B>总分 " + std::to_string(720 - i) +
                      "</color>");
    }
    layout->Arrange();
}

// The last measured time of an empty frame per output size, the list frame's reference.
std::map<std::pair<std::int64_t, std::int64_t>, double>& EmptyFrames()
{
    static std::map<std::pair<std::int64_t, std::int64_t>, double> seconds;
    return seconds;
}

void RenderFrames(benchmark::State& state, bool list)
{
    ::setenv("VELMORA_DATA", (std::filesystem::temp_directory_path() / "velmora-bench").c_str(), 0);
    Engine::Resources::SetRoot(std::filesystem::path(VELMORA_SOURCE_DIR) / "res");
    Engine::Application::Reset();
    Engine::Sdl::Backend::Start({.audio = false});
    if (list) BuildList();
    {
        Engine::Sdl::Offscreen target(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
        target.Render(); // fills the glyph cache, as every frame after the first finds it filled
        const auto start = std::chrono::steady_clock::now();
        for (auto _ : state) target.Render();
        const double frame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                             static_cast<double>(state.iterations());
        const auto size = std::pair{state.range(0), state.range(1)};
        if (!list) EmptyFrames()[size] = frame;
        else if (const auto empty = EmptyFrames().find(size); empty != EmptyFrames().end())
            state.counters["xEmpty"] = frame / empty->second; // the list frame over an empty one
    }
    Engine::Application::Reset();
}
void BM_RenderList(benchmark::State& state) { RenderFrames(state, true); }
void BM_RenderEmpty(benchmark::State& state) { RenderFrames(state, false); }
BENCHMARK(BM_RenderEmpty)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderList)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
