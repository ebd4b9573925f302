// A whole game year of a new school, headless, with every event family of the running game,
// answered at once by a player who presses only what lies on top (the enrolment plan confirmed
// as proposed, each class's course plan filled, screens opened from a popup read and closed,
// offers and waves taken). Reports game days per second. A second run plays thirty years with
// the balance program's sensible principal, whose school grows as a player's would, under the
// main scene's game root, so the monthly auto save runs as in the game (written to a scratch
// data folder), and reports the cost of a student-day (the main thread's CPU time in a calendar
// year over the sum of the students on the roll on each of its days) in the years 1, 10 and 30
// after the opening months, and the longest frame. A year takes some 10 ms, which wall time on a
// shared machine cannot measure steadily: the thread's own CPU time is counted, and each figure is
// the median of several whole games.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "Balance/BalanceGame.h"
#include "Engine/Application.h"
#include "Engine/Button.h"
#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Random.h"
#include "Engine/Resources.h"
#include "Engine/SaveWorker.h"
#include "Engine/Settings.h"
#include "Engine/Text.h"
#include "ScratchDirectory.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/StudentInfo.h"
#include "Scripts/GameComponents.h"
#include "Scripts/GameControl.h"
#include "Scripts/StageManager.h"
#include "StageCanvas.h"

namespace {

void Press(Engine::GameObject* root, const std::string& path)
{
    root->Find(path)->GetComponent<Engine::Button>()->onClick.Invoke();
}

// The screen the player sees: the canvas's last active child lies over the others.
Engine::GameObject* TopScreen(Engine::GameObject* root)
{
    for (int i = root->childCount(); i-- > 0;)
        if (root->GetChild(i)->activeSelf()) return root->GetChild(i);
    return nullptr;
}

bool Shown(Engine::GameObject* root, const std::string& path)
{
    const Engine::GameObject* node = root->Find(path);
    return node && node->activeInHierarchy();
}

// Answers what is on top the way the end-to-end player does, pressing only what it sees there:
// the enrolment plan confirmed as proposed, each class's course plan filled (the lessons left
// all go to the first subject), every other screen opened from a popup read and closed, and a
// popup's choices taken where offered.
void Answer(Engine::GameObject* root, StageManager& stage)
{
    Engine::GameObject* top = TopScreen(root);
    if (!top) return;
    const std::string screen = top->name();
    if (screen == "EnrollPanel") {
        Press(root, "EnrollPanel/Body/ConfirmButton");
        return;
    }
    if (screen == "CoursePanel") {
        auto* left = root->Find("CoursePanel/Body/OverplusText")->GetComponent<Engine::Text>();
        for (int i = 0; i < 100 && left->text() != "0"; ++i)
            Press(root, "CoursePanel/Body/View/Content/CourseItem0/Increase");
        Press(root, "CoursePanel/Body/ConfirmButton");
        return;
    }
    if (screen == "LoanPanel") {
        // The bill cannot be paid: borrow; with a loan running already the screen refuses, so cancel.
        Press(root, "LoanPanel/Body/ConfirmButton");
        if (top->activeSelf()) Press(root, "LoanPanel/Body/CancelButton");
        return;
    }
    if (screen != "PopupPanel") {
        // The score and admission lists, the budget forecast: read, then closed.
        if (Shown(root, screen + "/Body/CloseButton")) Press(root, screen + "/Body/CloseButton");
        return;
    }
    const auto* event = stage.EventManager().HandleEvent();
    const std::string name = event ? event->Name() : std::string();
    // These open their screen with Middle.
    for (const char* opens : {"EnrollStart", "Examine", "FirstTeachStart", "SecondTeachStart"}) {
        if (name == opens) {
            Press(root, "PopupPanel/Dialog/Middle");
            return;
        }
    }
    for (const char* button : {"Right", "Middle", "Left"}) {
        if (Shown(root, std::string("PopupPanel/Dialog/") + button)) {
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
            if (stage->State() == StageState::Popup) Answer(root, *stage);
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

// This thread's CPU time in seconds.
double ThreadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// One calendar year of a game: the main thread's CPU seconds, its days and its student-days.
struct YearCost {
    double seconds = 0;
    std::int64_t days = 0;
    std::int64_t studentDays = 0;
};

void BM_ThirtyYearsWithAutoSave(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const ScratchDirectory scratch("velmora-thirty-years-bench");
    Engine::Settings::Open(scratch.path() / "settings.db");
    // Per game played, its thirty whole calendar years.
    std::vector<std::vector<YearCost>> games;
    double longest = 0;
    std::int32_t days_left = 0;
    for (auto _ : state) {
        std::vector<YearCost> years;
        std::int32_t last_day = -1, year = -1, first_year = -1;
        YearCost current;
        double year_start = ThreadSeconds();
        Balance::Options options;
        options.principal = Balance::Principal::Sensible;
        options.seed = 11;
        // Thirty whole calendar years lie within thirty-one school years.
        options.years = 31;
        options.prepare = [] {
            // The game root as the main scene holds it; it wakes only beside the platform layer's node.
            Engine::GameObject::Create("SDK");
            Engine::GameObject::Create("Game")->AddComponent<GameControl>();
            GameControl::Instance->DataManager().SetIdent(1);
        };
        options.step = [&] {
            const auto& school = StageManager::Instance->SchoolInfo();
            const auto& clock = school.TimeManager();
            const auto frame = Clock::now();
            Engine::Application::Step(1.0f / 30.0f);
            longest = std::max(longest, std::chrono::duration<double>(Clock::now() - frame).count());
            if (clock.CurrentDay() == last_day) return;
            last_day = clock.CurrentDay();
            if (clock.CurrentYear() != year) {
                const double now = ThreadSeconds();
                // The first, partial year (the opening guide's months) is not counted.
                if (year >= 0 && year != first_year && years.size() < 30) {
                    current.seconds = now - year_start;
                    years.push_back(current);
                }
                if (first_year < 0) first_year = clock.CurrentYear();
                year = clock.CurrentYear();
                current = {};
                year_start = now;
            }
            ++current.days;
            current.studentDays += school.StudentInfo().TotalCount1();
        };
        const auto rows = Balance::Play(options);
        days_left = static_cast<std::int32_t>(current.days);
        state.counters["bankrupt"] = !rows.empty() && rows.back().bankrupt;
        state.counters["students_last_year"] = rows.empty() ? 0 : rows.back().students;
        Engine::SaveWorker::Wait();
        games.push_back(std::move(years));
    }
    // A year's figure is its median over the games played (they are the same game: one seed).
    auto perStudentDay = [&games](std::size_t year) {
        std::vector<double> costs;
        for (const auto& g : games)
            if (g.size() > year && g[year].studentDays > 0)
                costs.push_back(g[year].seconds / static_cast<double>(g[year].studentDays));
        return costs.empty() ? 0.0 : Median(costs);
    };
    const std::size_t years = games.empty() ? 0 : games.front().size();
    for (std::size_t year : {1u, 10u, 30u}) {
        if (years < year) continue;
        const YearCost& y = games.front()[year - 1];
        const std::string n = std::to_string(year);
        state.counters["ns_per_student_day_year" + n] = perStudentDay(year - 1) * 1e9;
        state.counters["students_year" + n] =
            static_cast<double>(y.studentDays) / static_cast<double>(std::max<std::int64_t>(1, y.days));
    }
    if (years >= 30) state.counters["year30_vs_year1"] = perStudentDay(29) / perStudentDay(0);
    state.counters["years"] = static_cast<double>(years);
    state.counters["days_in_last_year"] = static_cast<double>(days_left);
    state.counters["longest_frame_ms"] = longest * 1000.0;
    Engine::Application::Reset();
    Engine::SetLogSink({});
}

} // namespace

BENCHMARK(BM_GameYear)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ThirtyYearsWithAutoSave)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK_MAIN();
