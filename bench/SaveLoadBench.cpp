// Saving and loading a three-year-old school through the save slots: the school is driven day by
// day for three game years on the shipped tables, packed into the game's text, then written to and
// read from a numbered slot (store and file, enciphered, every write flushed to disk); a load opens
// the store first, as the game does after a restart. A save has
// two figures: what the frame thread spends (pack and hand over) and the whole save until it is
// on disk (the save worker's write included), measured side by side.
//
// LoadSlotAtTheBound continues the longest game a slot holds, as the slot screen does: the slot
// read, deciphered and parsed, and the game restored by the stage, all on the frame thread. The
// game is one at the caps with as many past classes of a top-level school as fit within
// DataManager::MaxStoredData (LongGame.h): the past classes are the years the bound holds. Its
// peak memory is the most the process held during a load above what it held before.
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "DayClock.h"
#include "LongGame.h"
#include "ScratchDirectory.h"
#include "StageCanvas.h"

#include "Engine/Application.h"
#include "Engine/Files.h"
#include "Engine/Log.h"
#include "Engine/Resources.h"
#include "Engine/SaveWorker.h"
#include "Engine/Settings.h"
#include "Scripts/Base/JsonWriter.h"
#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/StudentInfo.h"
#include "Scripts/Data/StudentSkill.h"
#include "Scripts/Data/TeacherInfo.h"
#include "Scripts/DataManager.h"
#include "Scripts/GameComponents.h"
#include "Scripts/SaveItem.h"
#include "Scripts/StageManager.h"

namespace {

namespace fs = std::filesystem;
using Velmora::Base::Table;

void LoadTables()
{
    static const bool loaded = [] {
        Engine::Resources::SetRoot(std::filesystem::path(VELMORA_SOURCE_DIR) / "res");
        Velmora::Conf::ConfManager::Instance().Init();
        return true;
    }();
    (void)loaded;
}

// A school after three years: a class enrolled each July, staff for every subject, every day run.
const Velmora::Data::SchoolInfo& ThreeYearOldSchool()
{
    static DayClock clock;
    static const auto school = [] {
        LoadTables();
        auto made = std::make_unique<Velmora::Data::SchoolInfo>(clock);
        made->Init("青山中学", true);
        for (int year = 0; year < 3; ++year) {
            auto& students = made->StudentInfo();
            students.EnterEnroll();
            for (int level = 1; level <= 3; ++level)
                students.AppendStudent(0, level, Velmora::Data::StudentSkill::None, 120);
            students.EnterNewYear();
            for (const auto& [subject, row] : Velmora::Conf::ConfManager::Instance().TeachSubjects)
                made->TeacherInfo().AppendTeachers(1 + year, subject, 3);
            made->TeachStart(year > 0);
            for (int day = 0; day < 365; ++day) clock.NextDay();
        }
        return made;
    }();
    return *school;
}

// The game as the stage packs it (the event parts empty).
SavedGame PackGame()
{
    const auto& school = ThreeYearOldSchool();
    const auto& clock = school.TimeManager();
    auto text = std::make_shared<std::string>();
    Velmora::Base::JsonWriter out(*text);
    out.OpenObject();
    out.Member("day", clock.CurrentDay());
    out.Key("eventmgr");
    out.Json(Table::object());
    out.Key("eventpdr");
    out.Json(Table::object());
    out.Member("month", clock.CurrentMonth());
    out.Key("school");
    school.Pack(out);
    out.Member("year", clock.CurrentYear());
    out.CloseObject();
    return {std::move(text), clock.CurrentYear(), clock.CurrentMonth(), clock.CurrentDay(), school.Name()};
}

void Prepare(benchmark::State& state) { state.counters["table_bytes"] = static_cast<double>(PackGame().text->size()); }

template <bool Auto>
void Save(DataManager& data)
{
    const SavedGame game = PackGame();
    benchmark::DoNotOptimize(Auto ? data.SaveAuto(game) : data.Save(game));
}

// The frame thread's share; the write it handed over is waited for outside the timing.
template <bool Auto>
void SaveOnFrameThread(benchmark::State& state)
{
    Prepare(state);
    DataManager data;
    data.SetIdent(1);
    for (auto _ : state) {
        Save<Auto>(data);
        state.PauseTiming();
        Engine::SaveWorker::Wait();
        state.ResumeTiming();
    }
}

template <bool Auto>
void SaveToDisk(benchmark::State& state)
{
    Prepare(state);
    DataManager data;
    data.SetIdent(1);
    for (auto _ : state) {
        Save<Auto>(data);
        Engine::SaveWorker::Wait();
    }
}

fs::path& StorePath()
{
    static fs::path path;
    return path;
}

// As after a restart: open the store, then a fresh manager reads, deciphers, checks and parses.
void LoadSlot(benchmark::State& state)
{
    Prepare(state);
    {
        DataManager writer;
        writer.SetIdent(1);
        writer.Save(PackGame());
        Engine::SaveWorker::Wait();
    }
    for (auto _ : state) {
        Engine::Settings::Open(StorePath());
        DataManager data;
        benchmark::DoNotOptimize(data.Load(1));
    }
}

// The stage of the main scene, headless.
StageManager& Stage()
{
    static StageManager* stage = [] {
        LoadTables();
        Engine::SetLogSink([](Engine::LogLevel, std::string_view) {});
        Engine::Application::Reset();
        RegisterGameComponents();
        return StageCanvas::Build(0.01f, 0.01f)->Find("Stage")->GetComponent<StageManager>();
    }();
    return *stage;
}

SavedGame LongGameOf(int past_classes)
{
    Stage().StartOld(SaveItem(1, LongGame::Year(past_classes), 10, 13, "育才中学"), LongGame::Make(past_classes));
    return Stage().PackData();
}

// The longest game that a slot holds, written to slot 1; its past classes.
int WriteLongestGame()
{
    const std::size_t none = LongGame::StoredSize(LongGameOf(0).text->size());
    const std::size_t per_class = (LongGame::StoredSize(LongGameOf(1000).text->size()) - none) / 1000;
    int past = static_cast<int>((DataManager::MaxStoredData - none) / per_class);
    SavedGame game = LongGameOf(past);
    for (std::size_t stored; (stored = LongGame::StoredSize(game.text->size())) > DataManager::MaxStoredData;) {
        past -= static_cast<int>((stored - DataManager::MaxStoredData) / per_class) + 1;
        game = LongGameOf(past);
    }
    DataManager writer;
    writer.SetIdent(1);
    writer.Save(game);
    Engine::SaveWorker::Wait();
    return past;
}

std::int64_t StatusKiB(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0) return std::stoll(line.substr(field.size() + 1));
    return 0;
}

// The resident memory now, with the heap's free pages given back and the peak set to it.
std::int64_t RestartPeak()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    return StatusKiB("VmRSS");
}

void LoadSlotAtTheBound(benchmark::State& state)
{
    const int past = WriteLongestGame();
    std::int64_t peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::int64_t before = RestartPeak();
        Engine::Settings::Open(StorePath());
        state.ResumeTiming();
        DataManager data;
        const Table game = data.Load(1);
        Stage().StartOld(*data.Get(1), game);
        state.PauseTiming();
        peak = std::max(peak, StatusKiB("VmHWM") - before);
        state.ResumeTiming();
    }
    state.counters["stored_bytes"] = static_cast<double>(Engine::Settings::GetString("Data1").size());
    state.counters["past_classes"] = past;
    state.counters["load_peak_MiB"] = static_cast<double>(peak) / 1024.0;
}

// One list of the stored game filled with empty entries until the game fills a slot
// (DataManager::MaxStoredData): entry(i) is its i-th entry, under the key text of i + first in a
// table, appended to a list otherwise.
struct Doctored {
    const char* at;
    Table (*entry)(int);
    int first = 0;
};

Table NoCount(int) { return "0"; }
Table LevelOf(int i) { return Table{{"level", i}}; }
Table NoClass(int) { return Table::object(); }
Table NoScore(int) { return 0; }

const std::map<std::string, Doctored>& DoctoredLists()
{
    static const std::map<std::string, Doctored> lists = {
        {"curdict", {"/school/student/curdict", NoClass, 4}},
        {"leveldict", {"/school/student/curdict/1/leveldict", LevelOf}},
        {"skilldict", {"/school/student/curdict/1/leveldict/0/skilldict", NoCount, 16}},
        {"score_scoredict", {"/school/student/curdict/1/score/scoredict", NoCount, 100}},
        {"score_scorerank", {"/school/student/curdict/1/score/scorerank", NoScore}},
        {"htest_scoredict", {"/school/student/curdict/1/htest/scoredict", NoCount, 100}},
        {"htest_scorerank", {"/school/student/curdict/1/htest/scorerank", NoScore}},
        {"htest_admitdict", {"/school/student/curdict/1/htest/admitdict", NoCount, 100}},
        {"htest_univdict", {"/school/student/curdict/1/htest/univdict", NoCount, 1000}},
        {"ctest_awarddict", {"/school/student/curdict/1/ctest/awarddict", NoCount, 1000}},
        {"all_study", {"/school/student/curdict/1/all_study", NoCount, 100}},
        {"use_study", {"/school/student/curdict/1/use_study", NoCount, 100}},
        {"skill", {"/school/student/curdict/1/skill", NoCount, 100}},
    };
    return lists;
}

std::string DoctoredText(const Doctored& list, int entries)
{
    Table game = LongGame::Fixture("SavedGame.json");
    Table& place = game[Table::json_pointer(list.at)];
    for (int i = 0; i < entries; ++i) {
        if (place.is_object()) place[std::to_string(i + list.first)] = list.entry(i);
        else place.push_back(list.entry(i));
    }
    return Velmora::Base::WriteJson(game);
}

// The most entries whose game a slot stores; the game written to slot 1.
int WriteDoctored(const Doctored& list)
{
    const std::size_t none = LongGame::StoredSize(DoctoredText(list, 0).size());
    const std::size_t per_entry = (LongGame::StoredSize(DoctoredText(list, 10000).size()) - none) / 10000;
    int entries = static_cast<int>((DataManager::MaxStoredData - none) / std::max<std::size_t>(per_entry, 1));
    std::string text = DoctoredText(list, entries);
    while (LongGame::StoredSize(text.size()) > DataManager::MaxStoredData) {
        entries -= static_cast<int>((LongGame::StoredSize(text.size()) - DataManager::MaxStoredData) / per_entry) + 1;
        text = DoctoredText(list, entries);
    }
    DataManager writer;
    writer.SetIdent(1);
    writer.Save(SavedGame{std::make_shared<const std::string>(std::move(text)), 2, 10, 13, "育才中学"});
    Engine::SaveWorker::Wait();
    return entries;
}

// Continuing such a game from its slot, as the slot screen does, whether the stage takes it or
// refuses it; a game taken then lives a year of days, the slowest of which is told.
void LoadDoctoredAtTheBound(benchmark::State& state, const Doctored& list)
{
    Stage();
    const int entries = WriteDoctored(list);
    std::int64_t peak = 0;
    bool restored = false;
    double slowest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::int64_t before = RestartPeak();
        Engine::Settings::Open(StorePath());
        state.ResumeTiming();
        try {
            DataManager data;
            const Table game = data.Load(1);
            Stage().StartOld(*data.Get(1), game);
            restored = true;
        } catch (const std::exception&) {
            restored = false;
        }
        state.PauseTiming();
        peak = std::max(peak, StatusKiB("VmHWM") - before);
        for (int day = 0; restored && day < 365; ++day) {
            const auto start = std::chrono::steady_clock::now();
            Stage().TimeManager().IncreaseDay();
            slowest = std::max(
                slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        state.ResumeTiming();
    }
    state.counters["entries"] = entries;
    state.counters["restored"] = restored;
    state.counters["load_peak_MiB"] = static_cast<double>(peak) / 1024.0;
    state.counters["slowest_day_ms"] = slowest;
}

} // namespace

BENCHMARK(SaveOnFrameThread<false>)->Name("SaveSlot/frame")->Unit(benchmark::kMillisecond);
BENCHMARK(SaveToDisk<false>)->Name("SaveSlot/on_disk")->Unit(benchmark::kMillisecond);
BENCHMARK(SaveOnFrameThread<true>)->Name("SaveAutoSlot/frame")->Unit(benchmark::kMillisecond);
BENCHMARK(SaveToDisk<true>)->Name("SaveAutoSlot/on_disk")->Unit(benchmark::kMillisecond);
BENCHMARK(LoadSlot)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadSlotAtTheBound)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    // Saves go to a data directory of this run's own, never the player's nor another run's.
    const ScratchDirectory scratch("velmora-saveload-bench");
    StorePath() = scratch.path() / "settings.db";
    Engine::Settings::Open(StorePath());
    for (const auto& [name, list] : DoctoredLists())
        benchmark::RegisterBenchmark(("LoadDoctoredAtTheBound/" + name).c_str(), LoadDoctoredAtTheBound, list)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
