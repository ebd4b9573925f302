// One frame of the ranking screen of a running game, over a list of 30 rows and over the longest
// list a reply within the screen's byte bound can carry, of rows of the fewest bytes a row can take
// and of rows of a realistic size (RowSize); every row is shown. Three modes (FrameMode), and the
// frame that takes the reply and fills the list from the row template (fill_ms). The reply comes
// from a local peer through the screen's own request, as a server's would.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "ScratchDirectory.h"
#include "WordControlServer.h"

#include "Engine/Application.h"
#include "Engine/GameObject.h"
#include "Engine/Http.h"
#include "Engine/Resources.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Engine/ScrollRect.h"
#include "Engine/Sdl/Backend.h"
#include "Engine/Sdl/Offscreen.h"
#include "Engine/Settings.h"
#include "Scripts/GameComponents.h"
#include "Scripts/GameConfig.h"
#include "Scripts/GameControl.h"
#include "Scripts/RankControl.h"
#include "Scripts/StageEntry.h"

namespace {

constexpr const char* kPanel = "Canvas/StagePanel/RankPanel";
// The row of the fewest bytes: a one-digit name, prestige and score 0, date 0; and a row as a
// school the game writes sends it.
enum RowSize : std::int64_t { kShortest, kRealistic };
constexpr std::string_view kRows[] = {
    R"({"name":1,"record1":0,"record2":0,"time":0})",
    R"({"name":"育才第一实验中学","record1":5850,"record2":12345,"time":20121231})",
};

std::string Ranking(std::size_t rows, RowSize size)
{
    std::string list;
    for (std::size_t i = 0; i < rows; ++i) (list += i ? "," : "") += kRows[size];
    return R"({"code":0,"rank":1,"rank_list":[)" + list + "]}";
}

// The step alone; the step and the window's look whether anything changed (the screen left
// still: nothing to draw); the step and a whole frame drawn while the list scrolls.
enum FrameMode : std::int64_t { kStepOnly, kStill, kScrolled };

template <typename F>
double Seconds(F&& run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The most rows of a size a reply within the screen's bound holds.
std::size_t LongestList(RowSize size)
{
    std::size_t rows = 1;
    while (Ranking(rows + 1, size).size() <= RankControl::MaxReplyBytes) ++rows;
    return rows;
}

// Opens the ranking of a new game and waits for its reply; fill is the longest frame of the wait,
// the one that took the reply and filled the list.
Engine::GameObject* StageToRanking(WordControlServer& server, double& fill)
{
    Engine::Application::Reset();
    RegisterGameComponents();
    Engine::Settings::SetInt(GameControl::AgreeFlagKey, 1);
    Engine::Settings::SetInt("Talvek.AgrtFlag", 1);
    Engine::Application::Init("load");
    for (int i = 0; i < 300 && Engine::SceneManager::ActiveScene().name() != "main"; ++i)
        Engine::Application::Step(1.0f / 30);
    Engine::Application::Step(1.0f / 30);
    if (!StageEntry::Join("育才中学", true)) return nullptr;
    Engine::Application::Step(1.0f / 30);
    Engine::Settings::SetString(GameConfig::ServerHostKey, server.Url());
    Engine::GameObject* panel = Engine::GameObject::FindActive("Canvas")->Find("StagePanel/RankPanel");
    panel->GetComponent<RankControl>()->Show(nullptr);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    fill = 0;
    do fill = std::max(fill, Seconds([] { Engine::Application::Step(1.0f / 30); }));
    while ((server.Requests().empty() || Engine::Http::Pending() > 0) && std::chrono::steady_clock::now() < until);
    Engine::Application::Step(1.0f / 30);
    return panel;
}

void BM_RankListFrame(benchmark::State& state)
{
    Engine::Resources::SetRoot(std::filesystem::path(VELMORA_SOURCE_DIR) / "res");
    const auto size = static_cast<RowSize>(state.range(1));
    const std::size_t rows = state.range(0) == 0 ? LongestList(size) : static_cast<std::size_t>(state.range(0));
    const std::string reply = Ranking(rows, size);
    WordControlServer server([&](const WordControlServer::Request&) { return WordControlServer::Reply{200, reply}; });
    Engine::Sdl::Backend::Start({.audio = false});
    double fill = 0;
    Engine::GameObject* panel = StageToRanking(server, fill);
    Engine::GameObject* content = panel ? panel->Find("Body/View/Content") : nullptr;
    if (!content || content->childCount() != static_cast<int>(rows)) {
        state.SkipWithError("the ranking did not show its rows");
        Engine::Application::Reset();
        Engine::Sdl::Backend::Stop();
        return;
    }
    auto* scroll = panel->Find("Body/View")->GetComponent<Engine::ScrollRect>();
    const std::int64_t mode = state.range(2);
    {
        Engine::Sdl::Offscreen target(540, 960);
        target.Render();
        float position = 1.0f;
        for (auto _ : state) {
            // Scrolled a little each frame, as while the player drags it.
            if (mode == kScrolled) {
                position = position > 0.01f ? position - 0.01f : 1.0f;
                if (scroll) scroll->SetVerticalNormalizedPosition(position);
            }
            state.SetIterationTime(Seconds([&] {
                Engine::Application::Step(1.0f / 30);
                if (mode == kScrolled) target.Render();
                if (mode == kStill) benchmark::DoNotOptimize(target.scene().Changed(target.width(), target.height()));
            }));
        }
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["fill_ms"] = fill * 1000;
    Engine::Application::Reset();
    Engine::Sdl::Backend::Stop();
}
// rows (0: the longest list the byte bound allows), their size, then the frame's mode.
BENCHMARK(BM_RankListFrame)
    ->ArgsProduct({{30, 0}, {kShortest, kRealistic}, {kStepOnly, kStill, kScrolled}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    const ScratchDirectory scratch("velmora-rank-bench");
    Engine::Settings::Open(scratch.path() / "settings.db");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
