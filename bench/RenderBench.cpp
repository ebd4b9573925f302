// One frame of the busiest kind of screen, a list of 30 rows of Chinese text, drawn by SDL's
// software renderer into memory (what the headless backend and the capture do; an accelerated
// window is faster). Measured at the default window size and at the full design size. Each list
// frame is followed by a frame of the same scene with the list hidden (the clear and the
// background alone), its reference, so that both are measured alternately in the same run on the
// same machine: the counter empty_ms is the reference frame and xEmpty the list frame over it.
#include <chrono>
#include <filesystem>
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
#include "ScratchDirectory.h"

namespace {

// The list scene; its canvas is returned so that the list can be hidden.
Engine::GameObject* BuildList()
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
    return canvas;
}

template <typename F>
double Seconds(F&& draw)
{
    const auto start = std::chrono::steady_clock::now();
    draw();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_RenderList(benchmark::State& state)
{
    Engine::Resources::SetRoot(std::filesystem::path(VELMORA_SOURCE_DIR) / "res");
    Engine::Application::Reset();
    Engine::Sdl::Backend::Start({.audio = false});
    Engine::GameObject* canvas = BuildList();
    {
        Engine::Sdl::Offscreen target(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
        // Fills the glyph and picture caches, as every frame after the first finds them filled.
        target.Render();
        // The first frame after the list is shown again costs some 10% more than the next; a
        // measured frame follows one drawn in the same state, as on a screen that stays up.
        const auto steady = [&](bool shown) {
            canvas->SetActive(shown);
            target.Render();
            return Seconds([&] { target.Render(); });
        };
        double list = 0, empty = 0;
        for (auto _ : state) {
            const double frame = steady(true);
            empty += steady(false);
            list += frame;
            state.SetIterationTime(frame);
        }
        const double frames = static_cast<double>(state.iterations());
        state.counters["empty_ms"] = empty / frames * 1000;
        state.counters["xEmpty"] = list / empty;
    }
    Engine::Application::Reset();
}
BENCHMARK(BM_RenderList)->Args({540, 960})->Args({1080, 1920})->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The backend keeps its settings in the data directory: one of this run's own.
    const ScratchDirectory scratch("velmora-render-bench");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
