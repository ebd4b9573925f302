// Configuration load against reading the same files and parsing them bare: the registry's own
// work (cells, records, containers) should cost little beyond reading and parsing.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "Engine/Resources.h"
#include "Scripts/Conf/ConfManager.h"

namespace {

// Names the files read for the bare comparison. The list is kept by hand: a table that the
// registry loads but that is absent here would count on one side only and push the ratio up.
const char* const Tables[] = {
    "prompt_msg",    "prompt_key",     "prompt_info",    "teacher_init",   "hardware_init",  "teacher_level",
    "teach_subject", "teacher_effect", "popup_msg",      "hardware_kind",  "hardware_level", "student_level",
    "student_score", "student_admit",  "student_univ",   "student_first",  "student_ctest",  "student_ccalc",
    "student_medal", "student_story",  "student_skinfo", "student_grade",  "student_emotn",  "student_test",
    "employ_item",   "employ_inti",    "employ_head",    "employ_self",    "employ_train",   "score_random",
    "enroll_spend",  "enroll_random",  "enroll_charge",  "enroll_trans",   "school_area",    "school_param",
    "school_level",  "school_policy",  "school_corpor",  "school_sponsor", "school_qualt",   "school_month",
    "school_repute", "school_active",  "school_money",   "school_loan",    "trigger_fixed",  "trigger_point",
    "guide_msg",     "prestige_radio", "thing_item",     "thing_appear",   "thing_result",   "htest_spread",
    "test_bonus",    "htest_bonus",    "organ_bonus",    "student_feel",   "teacher_feel",   "organise_feel",
};

// The shipped data set when it is complete and loads, else the small test set.
const std::filesystem::path& DataRoot()
{
    // Chosen once per process by a trial load: an exception from Init selects the small set.
    static const std::filesystem::path root = [] {
        const std::filesystem::path shipped = std::filesystem::path(VELMORA_SOURCE_DIR) / "res";
        Engine::Resources::SetRoot(shipped);
        try {
            Velmora::Conf::ConfManager probe;
            probe.Init();
            return shipped;
        } catch (const std::exception&) {
            return std::filesystem::path(VELMORA_SOURCE_DIR) / "tests/Scripts/Conf/fixtures/mini";
        }
    }();
    // Needed after a failed trial, which leaves the root on the shipped directory.
    Engine::Resources::SetRoot(root);
    return root;
}

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Each iteration loads the registry, then reads and parses the same files bare, in turn.
void ConfInit(benchmark::State& state)
{
    // Called before the loop, so the trial load is not timed. The label shows which data set was
    // measured.
    state.SetLabel(DataRoot().string());
    double load = 0, reference = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        {
            // The block ends before the clock is read, so destroying the registry is part of the
            // load time.
            Velmora::Conf::ConfManager conf;
            conf.Init();
            benchmark::DoNotOptimize(conf.SchoolParams.size());
        }
        const double seconds = Seconds(start);
        start = std::chrono::steady_clock::now();
        // Starts again in each iteration, so the counter reports one pass over the files and not a
        // sum.
        bytes = 0;
        for (const char* table : Tables) {
            // A table that cannot be loaded is parsed as an empty array, so it does not stop the
            // run.
            const std::string text = Engine::Resources::LoadText(std::string("Config/") + table).value_or("[]");
            bytes += text.size();
            benchmark::DoNotOptimize(nlohmann::json::parse(text));
        }
        reference += Seconds(start);
        load += seconds;
        // Only the registry's time is reported for the iteration; the bare pass goes into
        // reference.
        state.SetIterationTime(seconds);
    }
    if (reference > 0) {
        state.counters["read_and_parse_ms"] = reference / static_cast<double>(state.iterations()) * 1000.0;
        // Both are totals over the same iterations, so they divide directly: 30 ms against 20 ms
        // gives 1.5.
        state.counters["ratio"] = load / reference;
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

} // namespace

// Manual time makes the benchmark use the value from SetIterationTime; otherwise the bare pass
// would be counted too.
BENCHMARK(ConfInit)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
