// The school model alone, driven day by day on the shipped tables: a full school of three classes
// in term, every subject staffed and taught, a dozen buildings, the hidden default policies and a
// club. One game day, and a whole game year of 365 days.
#include <filesystem>

#include <benchmark/benchmark.h>

#include "DayClock.h"

#include "Engine/Random.h"
#include "Engine/Resources.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/CorporInfo.h"
#include "Scripts/Data/CourseInfo.h"
#include "Scripts/Data/HardwareInfo.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/StudentInfo.h"
#include "Scripts/Data/StudentSkill.h"
#include "Scripts/Data/TeacherInfo.h"

namespace {

using Velmora::Conf::ConfManager;
using namespace Velmora::Data;

void LoadTables()
{
    static const bool loaded = [] {
        Engine::Resources::SetRoot(std::filesystem::path(VELMORA_SOURCE_DIR) / "res");
        ConfManager::Instance().Init();
        Engine::Random::SetSeed(7);
        return true;
    }();
    (void)loaded;
}

// A new school grown to three classes of 360 students in term.
void FullSchool(SchoolInfo& school)
{
    const ConfManager& conf = ConfManager::Instance();
    school.Init("青山中学", true);
    auto& students = school.StudentInfo();
    for (int year = 0; year < 3; ++year) {
        students.EnterEnroll();
        for (int level = 1; level <= 3; ++level) students.AppendStudent(0, level, StudentSkill::None, 120);
        students.EnterNewYear();
    }
    CourseInfo::Plan plan;
    for (const auto& [subject, row] : conf.TeachSubjects) {
        school.TeacherInfo().AppendTeachers(1, subject, 3);
        school.TeacherInfo().AppendTeachers(2, subject, 2);
        plan[subject] = row->less_count;
    }
    for (int grade = 1; grade <= 3; ++grade) school.CourseInfo().SetCourse(grade, plan);
    // Four initial buildings and eight more, finished.
    for (const auto& [kind, row] : conf.HardwareKinds) {
        if (school.HardwareInfo().GetHardHareCount(kind, true) > 0) continue;
        school.HardwareInfo().BuildHardware(kind, row->Levels.front());
        school.HardwareInfo().GetHardware(kind, school.HardwareInfo().BuildIdent())->SetState(HardwareState::Normal);
    }
    while (school.HardwareInfo().GetTotalCount() < 12) {
        school.HardwareInfo().BuildHardware(1, 1);
        school.HardwareInfo().GetHardware(1, school.HardwareInfo().BuildIdent())->SetState(HardwareState::Normal);
    }
    school.CorporInfo().AddCorpor(conf.SchoolCorpors.begin()->first);
    school.TeachStart(false);
}

void ModelDay(benchmark::State& state)
{
    LoadTables();
    DayClock clock;
    SchoolInfo school(clock);
    FullSchool(school);
    for (auto _ : state) {
        clock.NextDay();
        benchmark::ClobberMemory();
    }
    state.counters["students"] = school.StudentInfo().TotalCount1();
    state.counters["teachers"] = school.TeacherInfo().TotalCount();
    state.counters["items"] = school.HardwareInfo().GetTotalCount();
}
BENCHMARK(ModelDay)->Unit(benchmark::kMicrosecond);

void ModelYear(benchmark::State& state)
{
    LoadTables();
    for (auto _ : state) {
        state.PauseTiming();
        DayClock clock;
        SchoolInfo school(clock);
        FullSchool(school);
        state.ResumeTiming();
        for (int day = 0; day < 365; ++day) clock.NextDay();
        benchmark::DoNotOptimize(school.Prestige());
    }
}
BENCHMARK(ModelYear)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
