// Saving and loading a three-year-old school through the save slots: the school is driven day by
// day for three game years on the shipped tables, packed into the game table, then written to and
// read from a numbered slot (store and file, enciphered, every write flushed to disk).
#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "Engine/Files.h"
#include "Engine/Resources.h"
#include "Engine/Settings.h"
#include "Scripts/Base/ITimeManager.h"
#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/StudentInfo.h"
#include "Scripts/Data/StudentSkill.h"
#include "Scripts/Data/TeacherInfo.h"
#include "Scripts/DataManager.h"

namespace {

using Velmora::Base::Table;

// The game calendar without the frame loop: one call, one day, events in the clock's order.
class DayClock : public Velmora::Base::ITimeManager {
public:
    void NextDay()
    {
        const bool new_month = day_ == Velmora::Base::DaysInMonth(year_, month_);
        const bool new_year = new_month && month_ == 12;
        day_ = new_month ? 1 : day_ + 1;
        if (new_month) month_ = new_year ? 1 : month_ + 1;
        if (new_year) ++year_;
        if (new_year) year_event_.Raise();
        if (new_month) month_event_.Raise();
        day_event_.Raise();
    }
    std::int32_t CurrentYear() const override { return year_; }
    std::int32_t CurrentMonth() const override { return month_; }
    std::int32_t CurrentDay() const override { return day_; }
    Velmora::Base::TimeEvent& OnDayChange() override { return day_event_; }
    Velmora::Base::TimeEvent& OnMonthChange() override { return month_event_; }
    Velmora::Base::TimeEvent& OnYearChange() override { return year_event_; }

private:
    std::int32_t year_ = 1, month_ = 7, day_ = 1;
    Velmora::Base::TimeEvent day_event_, month_event_, year_event_;
};

// A school after three years: a class enrolled each July, staff for every subject, every day run.
const Table& ThreeYearOldSchool()
{
    static const Table game = [] {
        Engine::Resources::SetRoot(std::filesystem::path(VELMORA_SOURCE_DIR) / "res");
        Velmora::Conf::ConfManager::Instance().Init();
        DayClock clock;
        Velmora::Data::SchoolInfo school(clock);
        school.Init("青山中学", true);
        for (int year = 0; year < 3; ++year) {
            auto& students = school.StudentInfo();
            students.EnterEnroll();
            for (int level = 1; level <= 3; ++level)
                students.AppendStudent(0, level, Velmora::Data::StudentSkill::None, 120);
            students.EnterNewYear();
            for (const auto& [subject, row] : Velmora::Conf::ConfManager::Instance().TeachSubjects)
                school.TeacherInfo().AppendTeachers(1 + year, subject, 3);
            school.TeachStart(year > 0);
            for (int day = 0; day < 365; ++day) clock.NextDay();
        }
        Table table = Table::object();
        table["school"] = school.Pack();
        table["eventmgr"] = Table::object();
        table["eventpdr"] = Table::object();
        table["year"] = clock.CurrentYear();
        table["month"] = clock.CurrentMonth();
        table["day"] = clock.CurrentDay();
        return table;
    }();
    return game;
}

void Prepare(benchmark::State& state)
{
    const Table& game = ThreeYearOldSchool();
    state.counters["table_bytes"] = static_cast<double>(Velmora::Base::WriteJson(game).size());
}

void SaveSlot(benchmark::State& state)
{
    Prepare(state);
    DataManager data;
    data.SetIdent(1);
    for (auto _ : state) benchmark::DoNotOptimize(data.Save(ThreeYearOldSchool()));
}

void SaveAutoSlot(benchmark::State& state)
{
    Prepare(state);
    DataManager data;
    data.SetIdent(1);
    for (auto _ : state) benchmark::DoNotOptimize(data.SaveAuto(ThreeYearOldSchool()));
}

// A fresh manager each time, as after a restart: read, decipher, check and parse the table.
void LoadSlot(benchmark::State& state)
{
    Prepare(state);
    {
        DataManager writer;
        writer.SetIdent(1);
        writer.Save(ThreeYearOldSchool());
    }
    for (auto _ : state) {
        DataManager data;
        benchmark::DoNotOptimize(Velmora::Base::ParseJson(data.Load(1)));
    }
}

} // namespace

BENCHMARK(SaveSlot)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveAutoSlot)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadSlot)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Saves go to a scratch data directory, never the player's.
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "velmora-saveload-bench";
    std::filesystem::create_directories(scratch);
    setenv("VELMORA_DATA", scratch.c_str(), 1);
    Engine::Settings::Open(scratch / "settings.db");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
