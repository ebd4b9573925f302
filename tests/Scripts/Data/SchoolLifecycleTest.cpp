#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/ActivityInfo.h"
#include "Scripts/Data/CorporInfo.h"
#include "Scripts/Data/CourseInfo.h"
#include "Scripts/Data/EnrollInfo.h"
#include "Scripts/Data/GradeInfo.h"
#include "Scripts/Data/HardwareInfo.h"
#include "Scripts/Data/PolicyInfo.h"
#include "Scripts/Data/SavedForm.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/StudentInfo.h"
#include "Scripts/Data/TeacherInfo.h"
#include "Scripts/Data/ThingInfo.h"

using namespace Velmora::Data;
using Velmora::Base::List;
using Velmora::Base::Table;

namespace {

class SchoolLifecycleTest : public ModelTest::ModelTestBase {
protected:
    SchoolInfo school{clock};

    // A school in the middle of its second year's first term: two classes with lesson plans,
    // a policy, a club, buildings going up and aging, open recruitment and incidents, and the next
    // intake being recruited.
    void PlayToMidTerm()
    {
        school.Init("青山中学", true);
        school.IncreaseMoney(500000);
        school.IncreaseArea(1000);
        auto& students = school.StudentInfo();
        students.EnterEnroll();
        school.EnrollInfo().StartEnroll(0, 1000, 60, 0.6f);
        school.EnrollInfo().EnrollStat(std::map<std::int32_t, std::int32_t>{{1, 40}, {2, 20}}, 6000, 60);
        students.AppendStudent(0, 1, StudentSkill::None, 40);
        students.AppendStudent(0, 2, StudentSkill::Math, 20);
        school.EnrollInfo().StopEnroll();
        school.TeachStart(true);
        school.TeacherInfo().AppendTeachers(2, 4, 2);
        school.CourseInfo().SetCourse(1, CourseInfo::Plan{{1, 5}, {3, 6}, {4, 2}});
        school.PolicyInfo().SetPolicy(2, 30);
        school.CorporInfo().AddCorpor(1);
        school.HardwareInfo().BuildHardware(3, 1);
        school.TeacherInfo().StartEmploy(1);
        school.ThingInfo().GetThing(7).SetKeepDay(5);
        school.ThingInfo().GetThing(7).Args()["handle"] = 2;
        clock.Days(20);
        school.TeachStop();
        // The next school year: last year's class moves up, a new campaign starts.
        clock.Set(2, 9, 1);
        students.EnterEnroll();
        school.EnrollInfo().StartEnroll(10000, 2000, 80, 0.8f);
        students.AppendStudent(0, 1, StudentSkill::None, 25);
        school.TeachStart(true);
        school.ActivityInfo().SetActive(1, ActivityHold::Hold);
        school.HardwareInfo().GetHardware(1, 1)->SetState(HardwareState::Aging);
        clock.Days(10);
    }
};

TEST_F(SchoolLifecycleTest, AMidTermSchoolWithARunningCampaignRoundTrips)
{
    PlayToMidTerm();
    ASSERT_TRUE(school.Teach());
    ASSERT_TRUE(school.EnrollInfo().EnrollFlag());
    ASSERT_NE(school.StudentInfo().GetGradeInfo(2, true), nullptr);
    EXPECT_NE(school.StudentInfo().GetGradeInfo(2, true)->DayStudy(), 0.0f);
    const Table saved = school.PackTable();
    const std::string text = Velmora::Base::WriteJson(saved);
    EXPECT_EQ(text.find("null"), std::string::npos);

    ModelTest::FakeClock other_clock(2, 9, 11);
    SchoolInfo loaded(other_clock);
    const Table read = Velmora::Base::ParseJson(text);
    loaded.Init(&read);
    EXPECT_EQ(loaded.PackTable(), saved);
    EXPECT_EQ(loaded.StudentInfo().ExpectCount(), school.StudentInfo().ExpectCount());
    EXPECT_EQ(loaded.GetEffect(1, 202), school.GetEffect(1, 202));

    // Both go on alike from the save (points are saved to seven digits, so only counts compare).
    clock.Set(2, 9, 11);
    for (int i = 0; i < 30; ++i) {
        clock.NextDay();
        other_clock.NextDay();
    }
    EXPECT_EQ(loaded.Prestige(), school.Prestige());
    EXPECT_EQ(loaded.PackTable()["hardware"], school.PackTable()["hardware"]);
    EXPECT_EQ(loaded.PackTable()["policy"], school.PackTable()["policy"]);
    EXPECT_EQ(loaded.PackTable()["enroll"], school.PackTable()["enroll"]);
}

TEST_F(SchoolLifecycleTest, ATableThatFailsToLoadLeavesTheRunningSchoolAsItWas)
{
    PlayToMidTerm();
    const Table before = school.PackTable();
    bool raised = false;
    school.OnPrestigeChange.Add([&](std::int32_t) { raised = true; });

    Table broken = before;
    broken["name"] = "别的学校";
    broken["thing"]["thing"][0]["keep_day"] = 1.5;
    EXPECT_THROW(school.Init(&broken), Velmora::Base::ValueError);
    EXPECT_EQ(school.PackTable(), before);
    EXPECT_FALSE(raised);

    // A good table still loads completely and quietly.
    Table good = before;
    good["money"] = 7;
    school.Init(&good);
    EXPECT_EQ(school.Money(), 7);
    EXPECT_EQ(school.PackTable(), good);
    EXPECT_FALSE(raised);
}

TEST_F(SchoolLifecycleTest, CraftedCountsFollowTheirListsWhereTheyCan)
{
    PlayToMidTerm();
    Table crafted = school.PackTable();
    // A best-ten list of twelve and a teacher group counting more teachers than its births.
    crafted["student"]["curdict"]["1"]["htest"]["scorerank"] = List(12, 500);
    crafted["teacher"]["teacher"][0]["count"] = 70;
    school.Init(&crafted);

    EXPECT_EQ(school.StudentInfo().GetGradeInfo(1, true)->HTestData().ScoreRank().size(), 10u);
    const auto& group = *school.TeacherInfo().TeacherList().front();
    EXPECT_EQ(group.Count(), static_cast<std::int32_t>(group.Births().size()));
    EXPECT_GT(group.Count(), 0);
}

TEST_F(SchoolLifecycleTest, ASaveNamingWhatTheTablesLackIsRefusedWhole)
{
    PlayToMidTerm();
    const Table before = school.PackTable();
    struct Case {
        const char* what;
        std::function<void(Table&)> alter;
    };
    const Case cases[] = {
        {"teacher subject", [](Table& t) { t["teacher"]["teacher"][0]["subject"] = 99; }},
        {"teacher level", [](Table& t) { t["teacher"]["teacher"][0]["level"] = 9; }},
        {"course subject",
         [](Table& t) {
             t["course"]["1"] = Table{{"99", "3"}};
         }},
        {"school level", [](Table& t) { t["level"] = 9; }},
        {"class count", [](Table& t) { t["student"]["curdict"]["1"]["leveldict"][0]["count"] = 2000000000; }},
        {"skill count beyond a place's bound",
         [](Table& t) { t["student"]["curdict"]["1"]["leveldict"][0]["skilldict"]["0"] = "100001"; }},
        {"admissions",
         [](Table& t) {
             t["student"]["curdict"]["1"]["htest"]["admitdict"] = Table{{"1", "2000000000"}};
         }},
        {"older teacher group",
         [](Table& t) {
             t["teacher"]["teacher"].push_back(Table{{"level", 1}, {"subject", 9}, {"count", 2000000000}});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Table broken = before;
        c.alter(broken);
        ASSERT_NE(broken, before);
        EXPECT_THROW(school.Init(&broken), Velmora::Base::ValueError);
        EXPECT_EQ(school.PackTable(), before);
    }
}

// Values that no rule of the game reaches but a save may hold (that each loads, plays, saves and
// loads again through the slots is AlteredSaveTakenTest's), each doing what the rules do with it
// over a month of the term.
TEST_F(SchoolLifecycleTest, ValuesNoRuleReachesDoWhatTheRulesDoWithThem)
{
    PlayToMidTerm();
    const Table before = school.PackTable();
    const auto& hardware = before["hardware"]["hardware"][0];
    const std::int32_t kind = hardware["kind"];
    struct Case {
        const char* what;
        const char* at;
        Table value;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"money at the 64-bit minimum", "/money", std::numeric_limits<std::int64_t>::min(),
         [&] {
             // Nothing can be paid from it; income counts up from it.
             EXPECT_FALSE(school.DecreaseMoney(1));
             EXPECT_TRUE(school.IncreaseMoney(100));
             EXPECT_EQ(school.Money(), std::numeric_limits<std::int64_t>::min() + 100);
         }},
        {"area at the 32-bit minimum", "/area", std::numeric_limits<std::int32_t>::min(),
         [&] {
             EXPECT_FALSE(school.DecreaseArea(1));
             EXPECT_TRUE(school.IncreaseArea(100));
             EXPECT_EQ(school.Area(), std::numeric_limits<std::int32_t>::min() + 100);
         }},
        {"exam state", "/student/curdict/2/htest/state", 5,
         [&] {
             // Neither growing nor past its exam: it counts, sits no regular test, learns nothing.
             const GradeInfo& grade = *school.StudentInfo().GetGradeInfo(2, false);
             EXPECT_EQ(grade.DayStudy(), before["student"]["curdict"]["2"]["day_study"].get<float>());
             EXPECT_EQ(school.StudentInfo().TotalCount1(), 85);
             school.StudentInfo().GenerateScore(1, 2);
             EXPECT_EQ(grade.ScoreData().ID(), -1);
             EXPECT_EQ(school.StudentInfo().GetGradeInfo(1, false)->ScoreData().ID(), 1);
         }},
        {"negative admissions", "/student/curdict/2/htest/admitdict", Table{{"1", "-3"}},
         [&] { EXPECT_EQ(school.StudentInfo().GetTotalAdmit(1, -1), -3); }},
        {"student level", "/student/curdict/1/leveldict/0/level", 99,
         [&] {
             // Its students count in their class; the study growth walks the tables' levels.
             const GradeInfo& grade = *school.StudentInfo().GetGradeInfo(1, false);
             EXPECT_EQ(grade.GetLevelCount(99), 25);
             EXPECT_EQ(grade.TotalCount(), 25);
             EXPECT_EQ(grade.GetTotalStudy(99), 0.0f);
             EXPECT_NE(grade.GetTotalStudy(1), 0.0f);
         }},
        {"negative skill count", "/student/curdict/2/leveldict/1/skilldict/2", "-40",
         [&] {
             // Nothing is taken from it; joiners count up from it.
             GradeInfo& grade = *school.StudentInfo().GetGradeInfo(2, false);
             EXPECT_FALSE(grade.RemoveStudent(2, StudentSkill::Math, 1));
             EXPECT_FALSE(grade.UpgradeStudent(2, 1, StudentSkill::Math, 1));
             EXPECT_TRUE(grade.AppendStudent(2, StudentSkill::Math, 50));
             EXPECT_EQ(grade.GetLevelSkill(2, StudentSkill::Math), 10);
             EXPECT_EQ(grade.GetLevelCount(2), 70);
         }},
        {"stray class key", "/student/curdict/7", before["student"]["curdict"]["1"],
         [&] {
             // It counts among the students, neither grows nor moves up with the school year.
             StudentInfo& students = school.StudentInfo();
             EXPECT_EQ(students.TotalCount1(), 85 + 25);
             EXPECT_EQ(students.GetGradeInfo(7, false)->DayStudy(),
                       before["student"]["curdict"]["1"]["day_study"].get<float>());
             school.TeachStop();
             school.TeachStart(true);
             EXPECT_EQ(students.GradeCount(7, true), 25);
             EXPECT_EQ(students.GradeCount(8, true), 0);
         }},
        {"negative enrolment ratio", "/enroll/datas/1/ratio", -0.5,
         [&] {
             // A share below nothing is below the least intake: the grade plans the least.
             EXPECT_EQ(school.EnrollInfo().GradeTarget(1, true),
                       Velmora::Conf::ConfManager::Instance().SchoolParam("EnrollMin"));
         }},
        {"hardware state", "/hardware/hardware/0/state", 9,
         [&] {
             // No rule moves it on.
             EXPECT_EQ(static_cast<int>(school.HardwareInfo().GetHardware(kind, hardware["ident"])->State()), 9);
         }},
        {"building number -1", "/hardware/hardware/0/ident", -1,
         [&] {
             // A new build takes a number of its own: the item numbered -1 stays.
             const std::int32_t next = school.HardwareInfo().BuildIdent() + 1;
             ASSERT_TRUE(school.HardwareInfo().BuildHardware(kind, 1));
             EXPECT_NE(school.HardwareInfo().GetHardware(kind, -1), nullptr);
             EXPECT_NE(school.HardwareInfo().GetHardware(kind, next), nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Table altered = before;
        altered[Table::json_pointer(c.at)] = c.value;
        clock.Set(2, 9, 11);
        school.Init(&altered);
        clock.Days(30);
        c.check();
    }
}

TEST_F(SchoolLifecycleTest, EachPlaceDrawsItsHeadCountsFromItsOwnBound)
{
    using Velmora::Base::ValueError;
    SavedForm::SavedCounts a("class 1");
    EXPECT_EQ(a.Take(100), 100);
    // A count below 0 draws nothing; the place's bound holds the rest.
    EXPECT_EQ(a.Take(-5), -5);
    EXPECT_EQ(a.Take(SavedForm::kMaxCount - 100), SavedForm::kMaxCount - 100);
    EXPECT_THROW(a.Take(1), ValueError);
    EXPECT_EQ(SavedForm::SavedCounts("alone").Take(100), 100);
    EXPECT_THROW(SavedForm::SavedCounts("alone").Take(SavedForm::kMaxCount + 1), ValueError);
}

// Past classes grow by one a year, each up to a class's bound: together they hold more students
// than one place may, and such a school loads.
TEST_F(SchoolLifecycleTest, PastClassesOfMoreStudentsThanOnePlaceHoldsLoad)
{
    const int classes = 3;
    Table past = List::array();
    for (int year = 1; year <= classes; ++year)
        past.push_back(
            Table{{"index", year},
                  {"leveldict", List{Table{{"count", SavedForm::kMaxCount},
                                           {"level", 1},
                                           {"skilldict", Table{{"0", std::to_string(SavedForm::kMaxCount)}}}}}}});
    const Table crafted{{"name", "青山中学"}, {"student", Table{{"hisdict", past}}}};
    school.Init(&crafted);
    EXPECT_EQ(school.StudentInfo().HisDict().size(), static_cast<std::size_t>(classes));
}

// A bill due when the game was saved comes back with it on every date: also in the founding month
// and before it, which a save can hold.
TEST_F(SchoolLifecycleTest, ABillFlagComesBackWithTheGameOnEveryDate)
{
    school.Init("青山中学", true);
    Table saved = school.PackTable();
    saved["expend_flag"] = true;
    struct Date {
        int year, month, day;
    };
    for (const Date d : {Date{0, 7, 1}, Date{1, 3, 10}, Date{1, 7, 1}, Date{1, 7, 31}, Date{1, 8, 3}}) {
        SCOPED_TRACE(std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day));
        clock.Set(d.year, d.month, d.day);
        school.Init(&saved);
        EXPECT_TRUE(school.ExpendFlag());
    }
}

TEST_F(SchoolLifecycleTest, NoTableLeavesNothingOfTheEarlierGame)
{
    PlayToMidTerm();
    school.Init(nullptr);
    const Table packed = school.PackTable();
    EXPECT_EQ(school.Money(), 0);
    EXPECT_EQ(school.TeacherInfo().TotalCount(), 0);
    EXPECT_EQ(packed["hardware"]["hardware"], List::array());
    EXPECT_EQ(packed["student"]["curdict"], Table::object());
    EXPECT_EQ(packed["course"], Table::object());
    EXPECT_EQ(packed["enroll"]["datas"], Table::object());
}

TEST_F(SchoolLifecycleTest, HiresFromASavedEventStopAtTheStaffsBound)
{
    school.Init("青山中学", true);
    auto& teachers = school.TeacherInfo();
    EXPECT_TRUE(teachers.AppendTeachers(1, 1, 2000000000));
    EXPECT_EQ(teachers.TotalCount(), SavedForm::kMaxCount);
    EXPECT_FALSE(teachers.AppendTeacher(1, 1, 1));
    EXPECT_FALSE(teachers.AppendTeachers(1, 1, 5));
    EXPECT_EQ(teachers.TotalCount(), SavedForm::kMaxCount);
}

TEST_F(SchoolLifecycleTest, TheWageBillOfALargeStaffStaysPositive)
{
    school.Init("青山中学", true);
    Table crafted = school.PackTable();
    // As many teachers as a staff may hold.
    crafted["teacher"]["teacher"] = List{Table{{"level", 1}, {"subject", 1}, {"count", SavedForm::kMaxCount}}};
    school.Init(&crafted);
    ASSERT_EQ(school.TeacherInfo().TotalCount(), SavedForm::kMaxCount);
    // A wage that, times the staff, is beyond 32 bits.
    ModelTest::ScopedRowValue<std::int32_t> wage(Velmora::Conf::ConfManager::Instance().TeacherLevels.Get(1)->wage,
                                                 100000);
    EXPECT_EQ(school.TeacherInfo().TotalWage(), std::int64_t{100000} * SavedForm::kMaxCount);
}

TEST_F(SchoolLifecycleTest, PartsRunBeforeTheSchoolsOwnGrowthEachDay)
{
    school.Init("校", false);
    auto& students = school.StudentInfo();
    students.EnterEnroll();
    students.AppendStudent(0, 1, StudentSkill::None, 10);
    // A level-2 teacher of subject 4 gives the study rate that lets study time count.
    school.TeacherInfo().AppendTeachers(2, 4, 1);
    school.TeachStart(true);
    GradeInfo& grade = *students.GetGradeInfo(1, true);

    // An activity in its last day ends in the morning and growth runs that day.
    school.ActivityInfo().SetActive(1, 1);
    clock.NextDay();
    EXPECT_NE(grade.DayEmotn(), 0.0f);
    // While it runs, nothing grows.
    grade.ResetDayInfo();
    school.ActivityInfo().SetActive(1, 3);
    clock.NextDay();
    EXPECT_EQ(grade.DayEmotn(), 0.0f);

    // A policy counted out in the morning no longer adds to that day's growth.
    school.ActivityInfo().SetActive(1, ActivityHold::NHold);
    school.PolicyInfo().SetPolicy(2, 1);
    clock.NextDay();
    EXPECT_FALSE(school.PolicyInfo().HasExist(2));
    const float without = grade.DayStudy();
    school.PolicyInfo().SetPolicy(2, 5);
    clock.NextDay();
    EXPECT_GT(grade.DayStudy(), without);
}

TEST_F(SchoolLifecycleTest, ReputeBeyondTheOutermostBandsCountsAsThatBand)
{
    // Bands: -1000..-1 (prestige -20), 0..99 (0), 100..450 (80).
    school.IncreaseRepute(500);
    EXPECT_EQ(school.GetPrestige(PrestigeType::Repute), 80);
    EXPECT_EQ(school.GetScore(PrestigeType::Repute), 7);
    school.DecreaseRepute(2000);
    EXPECT_EQ(school.GetPrestige(PrestigeType::Repute), -20);
}

TEST_F(SchoolLifecycleTest, ANewGameStartsWithDefaultsBuildingsAndStaff)
{
    std::vector<std::string> events;
    school.OnPrestigeChange.Add([&](std::int32_t v) { events.push_back("prestige " + std::to_string(v)); });
    school.Init("校", false);
    EXPECT_EQ(school.PolicyInfo().PolicyDict(), (std::map<std::int32_t, std::int32_t>{{1, 0}}));
    EXPECT_EQ(school.HardwareInfo().GetTotalCount(), 3);
    EXPECT_EQ(school.ActivityInfo().SponsorMonth(), 7);
    EXPECT_TRUE(school.CorporInfo().CorporDict().empty());
    EXPECT_TRUE(school.ThingInfo().ThingDict().empty());
    EXPECT_EQ(events, std::vector<std::string>{"prestige 45"});
}

} // namespace

namespace {

// Class 1 of 100 students taught subject 3 six times a week (four count for its teaching time,
// capped; all six for TeachTime15) by one level-3 teacher of subject 3, who serves 40 of them.
void TaughtSchool(SchoolInfo& school)
{
    school.TeacherInfo().Reset();
    auto& students = school.StudentInfo();
    students.EnterEnroll();
    students.AppendStudent(0, 1, StudentSkill::None, 60);
    students.AppendStudent(0, 2, StudentSkill::Math, 40);
    students.EnterNewYear();
    school.TeacherInfo().AppendTeacher(3, 3, -40);
    school.CourseInfo().SetCourse(1, CourseInfo::Plan{{3, 6}});
    school.TeachStart(false);
}

TEST_F(SchoolLifecycleTest, TeachingGrowsWithLessonsTeachersAndTheirStudents)
{
    TaughtSchool(school);
    clock.NextDay();
    const TeacherInfo& teachers = school.TeacherInfo();
    // Rate 0.1 x 40 / 100 = 0.04. Subject 3: time 3 x 0.4 + 4 lessons = 5.2 in class 1 only (the
    // other classes are empty), 100 students for its one teacher give the factor 0.5.
    EXPECT_FLOAT_EQ(teachers.GetTeachGrow(3), 0.04f * (5.2f * 0.5f) / 70.0f);
    // Subject 15 has no teachers: the factor falls back to 1.
    EXPECT_FLOAT_EQ(teachers.GetTeachGrow(15), 0.04f * 6.0f / 70.0f);
    // No teaching time at all, and a subject without a teacher ratio: no growth, never a NaN.
    EXPECT_EQ(teachers.GetTeachGrow(1), 0.0f);
    EXPECT_EQ(teachers.GetTeachGrow(14), 0.0f);
    EXPECT_EQ(Velmora::Base::WriteJson(school.PackTable()).find("null"), std::string::npos);
}

TEST_F(SchoolLifecycleTest, TheDaysGatheredEffectsEqualSingleQueries)
{
    TaughtSchool(school);
    school.TeacherInfo().AppendTeachers(2, 4, 2);
    school.TeacherInfo().AppendTeachers(2, 5, 1);
    school.PolicyInfo().SetPolicy(10005, 0);
    school.PolicyInfo().SetPolicy(2, 0);
    school.CorporInfo().AddCorpor(1);
    school.HardwareInfo().Init();
    ModelTest::FakeClock other_clock;
    SchoolInfo other(other_clock);
    TaughtSchool(other);
    other.TeacherInfo().AppendTeachers(2, 4, 2);
    other.TeacherInfo().AppendTeachers(2, 5, 1);
    other.PolicyInfo().SetPolicy(10005, 0);
    other.PolicyInfo().SetPolicy(2, 0);
    other.CorporInfo().AddCorpor(1);
    other.HardwareInfo().Init();

    // One through the day pipeline, the other step by step with every effect queried on its own.
    clock.NextDay();
    other.TeacherInfo().CalcTeachGrow();
    other.StudentInfo().CalcStudyGrow();
    other.StudentInfo().CalcSkillGrow();
    other.StudentInfo().CalcQualtGrow();
    other.StudentInfo().CalcEmotnGrow();
    EXPECT_EQ(school.PackTable()["student"], other.PackTable()["student"]);
    EXPECT_EQ(school.PackTable()["teacher"], other.PackTable()["teacher"]);
    const GradeInfo& grade = *school.StudentInfo().GetGradeInfo(1, true);
    EXPECT_NE(grade.DayStudy(), 0.0f);
    EXPECT_NE(grade.DayQualt(), 0.0f);
}

} // namespace
