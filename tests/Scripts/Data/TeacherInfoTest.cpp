#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "Scripts/Data/SavedForm.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/StudentInfo.h"
#include "Scripts/Data/TeacherInfo.h"

using namespace Velmora::Data;
using Velmora::Base::Table;

namespace {

class TeacherInfoTest : public ModelTest::ModelTestBase {
protected:
    TeacherInfoTest() { clock.Set(20, 7, 1); }

    SchoolInfo school{clock};
    TeacherInfo& teachers = school.TeacherInfo();
    std::vector<std::int32_t> counts;

    void RecordCounts()
    {
        teachers.OnCountChange.Add([this](std::int32_t n) { counts.push_back(n); });
    }

    std::vector<std::int32_t> Births(std::int32_t level, std::int32_t subject)
    {
        return teachers.LevelInfo(level).at(subject)->Births();
    }
};

TEST_F(TeacherInfoTest, HiringKeepsBirthsAscendingAndPlacesANewTeacherBeforeItsPeers)
{
    RecordCounts();
    EXPECT_TRUE(teachers.AppendTeacher(2, 5, -37));
    EXPECT_TRUE(teachers.AppendTeacher(2, 5, -41));
    EXPECT_TRUE(teachers.AppendTeacher(2, 5, -37));
    EXPECT_EQ(Births(2, 5), (std::vector<std::int32_t>{-41, -37, -37}));
    EXPECT_EQ(teachers.GetTeacherAgeO(2, 5), 61);
    EXPECT_EQ(teachers.GetTeacherAgeY(2, 5), 57);
    EXPECT_EQ(teachers.GetTeacherAgeO(2, 6), -1);
    EXPECT_EQ(counts, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(school.Prestige(), 60);

    // Trainees get ages drawn per teacher within the level's bounds.
    random->draws = {27, 40};
    EXPECT_TRUE(teachers.AppendTeachers(2, 6, 2));
    EXPECT_EQ(Births(2, 6), (std::vector<std::int32_t>{-20, -7}));
    EXPECT_EQ(counts.back(), 5);
}

TEST_F(TeacherInfoTest, RefusedChangesCreateNothingAndRaiseNothing)
{
    RecordCounts();
    EXPECT_FALSE(teachers.AppendTeachers(1, 1, 0));
    EXPECT_FALSE(teachers.RemoveTeacher(1, 1));
    EXPECT_FALSE(teachers.UpgradeTeacher(1, 2, 1));
    EXPECT_FALSE(teachers.UpgradeTeachers(1, 2, 1, 1));
    EXPECT_TRUE(teachers.TeacherList().empty());
    EXPECT_TRUE(counts.empty());

    teachers.AppendTeacher(1, 1, -10);
    teachers.RemoveTeacher(1, 1);
    counts.clear();
    // The emptied group stays, and an empty group refuses.
    EXPECT_FALSE(teachers.RemoveTeacher(1, 1));
    EXPECT_TRUE(counts.empty());
    ASSERT_EQ(teachers.TeacherList().size(), 1u);
    EXPECT_EQ(teachers.PackTable()["teacher"][0]["births"], Table::array());
}

TEST_F(TeacherInfoTest, FiringAndPromotionTakeTheOldestTeacher)
{
    teachers.AppendTeacher(1, 3, -10);
    teachers.AppendTeacher(1, 3, -20);
    teachers.AppendTeacher(1, 3, -15);
    RecordCounts();

    EXPECT_TRUE(teachers.UpgradeTeacher(1, 2, 3));
    EXPECT_EQ(Births(2, 3), std::vector<std::int32_t>{-20});
    EXPECT_EQ(teachers.TeacherList().back()->Level(), 2);
    EXPECT_EQ(counts, std::vector<std::int32_t>{3});
    EXPECT_EQ(school.Prestige(), 40);

    EXPECT_TRUE(teachers.RemoveTeacher(1, 3));
    EXPECT_EQ(Births(1, 3), std::vector<std::int32_t>{-10});

    counts.clear();
    EXPECT_FALSE(teachers.UpgradeTeachers(1, 3, 3, 2));
    EXPECT_TRUE(teachers.UpgradeTeachers(1, 3, 3, 1));
    EXPECT_TRUE(counts.empty());
    EXPECT_EQ(teachers.SubjectLevelCount(3, 1), 0);
    EXPECT_EQ(teachers.SubjectLevelCount(3, 3), 1);
    EXPECT_EQ(teachers.SubjectCount(3), 2);
    EXPECT_EQ(teachers.LevelCount(3), 1);
    EXPECT_EQ(school.Prestige(), 50);
}

TEST_F(TeacherInfoTest, TeachersRetireFromTheirLevelsRetireAge)
{
    // Year 20, retire age 60: born -40 is 60 and retires, born -39 does not.
    teachers.AppendTeacher(1, 1, -40);
    teachers.AppendTeacher(1, 1, -39);
    teachers.AppendTeacher(1, 2, -45);
    teachers.AppendTeacher(2, 1, -39);
    std::map<std::int32_t, std::int32_t> subs{{9, 9}};
    EXPECT_EQ(teachers.RetireLCount(1, subs), 2);
    EXPECT_EQ(subs, (std::map<std::int32_t, std::int32_t>{{1, 1}, {2, 1}}));
    EXPECT_EQ(teachers.RetireLCount(2, subs), 0);
    EXPECT_TRUE(subs.empty());
    EXPECT_EQ(teachers.RetireSCount(1, 20), 1);
    EXPECT_EQ(teachers.RetireSCount(1, 21), 3);

    RecordCounts();
    teachers.RetireHandle();
    EXPECT_EQ(counts, std::vector<std::int32_t>{2});
    EXPECT_EQ(Births(1, 1), std::vector<std::int32_t>{-39});
    EXPECT_EQ(teachers.SubjectLevelCount(2, 1), 0);
    teachers.RetireHandle();
    EXPECT_EQ(counts, (std::vector<std::int32_t>{2, 2}));
}

TEST_F(TeacherInfoTest, NewSchoolStaffComesFromTheInitialRows)
{
    random->draws = {30, 22, 35};
    teachers.Init();
    ASSERT_EQ(teachers.TeacherList().size(), 3u);
    EXPECT_EQ(teachers.TeacherList()[0]->Births(), std::vector<std::int32_t>{20 - 30});
    EXPECT_EQ(teachers.TeacherList()[2]->Births(), std::vector<std::int32_t>{20 - 35});
    for (int s = 1; s <= 15; ++s) EXPECT_EQ(teachers.GetTeachGrow(s), 0.0f);
}

TEST_F(TeacherInfoTest, SavedFormRoundTripsAndOlderFormsLoad)
{
    teachers.Reset();
    teachers.AppendTeacher(3, 5, -41);
    teachers.AppendTeacher(3, 5, -37);
    teachers.AppendTeacher(1, 2, 1);
    teachers.StartEmploy(EmployType::Head);
    teachers.HanleEmploy(EmployType::Head);
    teachers.SetTeachGrow(4, 2.5f);
    const Table saved = teachers.PackTable();
    EXPECT_EQ(saved["teacher"][0]["births"], Table::parse("[-41,-37]"));

    SchoolInfo other(clock);
    other.TeacherInfo().Init(&saved);
    EXPECT_EQ(other.TeacherInfo().PackTable(), saved);
    EXPECT_EQ(other.TeacherInfo().SubjectLevelCount(5, 3), 2);

    // Without births the teachers take the level's highest hiring age; negative points become 0.
    const Table old = Table::parse(R"({"teacher":[{"level":1,"count":"3","subject":2}],
                                       "employ":[{"id":2,"days":4}], "grow":{"4":"-3","6":"1.5"}})");
    other.TeacherInfo().Init(&old);
    EXPECT_EQ(other.TeacherInfo().LevelInfo(1).at(2)->Births(), (std::vector<std::int32_t>{-15, -15, -15}));
    EXPECT_EQ(other.TeacherInfo().GetTeachGrow(4), 0.0f);
    EXPECT_EQ(other.TeacherInfo().GetTeachGrow(6), 1.5f);
    EXPECT_EQ(other.TeacherInfo().GetTeachGrow(1), 0.0f);
    EXPECT_TRUE(other.TeacherInfo().IsEmploy(2));
    EXPECT_TRUE(other.TeacherInfo().CanEmploy(2));
}

// A group's saved count and births as they load: births are the teachers, so a count above them
// follows them (firing and promotion would take teachers that do not exist); any other count is
// taken as saved, a group without births below 0 gets no teacher. Each loads, saves and loads
// again the same.
TEST_F(TeacherInfoTest, AGroupsCountLoadsAsSavedUnlessItIsAboveItsBirths)
{
    struct Case {
        const char* saved;
        std::int32_t count;
        std::vector<std::int32_t> births;
    };
    const Case cases[] = {
        {R"({"level":1,"subject":2,"count":5,"births":[-10,-8]})", 2, {-10, -8}},
        {R"({"level":1,"subject":2,"count":-7,"births":[-10,-8]})", -7, {-10, -8}},
        {R"({"level":1,"subject":2,"count":1,"births":[-10,-9,-8]})", 1, {-10, -9, -8}},
        {R"({"level":1,"subject":2,"count":-3})", -3, {}},
        {R"({"level":1,"subject":2,"count":-2147483648})", std::numeric_limits<std::int32_t>::min(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        const Table saved{{"teacher", Table::array({Table::parse(c.saved)})}};
        teachers.Init(&saved);
        const TeacherData& group = *teachers.TeacherList().front();
        EXPECT_EQ(group.Count(), c.count);
        EXPECT_EQ(group.Births(), c.births);
        const Table packed = teachers.PackTable();
        SchoolInfo other(clock);
        other.TeacherInfo().Init(&packed);
        EXPECT_EQ(other.TeacherInfo().PackTable(), packed);
    }
}

// A group whose count is below its births: its count is what the staff counts, pays and serves
// with, firing needs a count above 0, and the births are who retires and what the staff's bound
// holds.
TEST_F(TeacherInfoTest, AGroupCountedBelowItsBirthsPlaysOn)
{
    const Table saved = Table::parse(R"({"teacher":[{"level":3,"subject":2,"count":-3,"births":[-45,-10]},
                                                     {"level":2,"subject":2,"count":4,"births":[1,2,3,4]}]})");
    teachers.Init(&saved);
    EXPECT_EQ(teachers.TotalCount(), 1);
    EXPECT_EQ(teachers.TotalWage(), -3 * 3000 + 4 * 2000);
    EXPECT_EQ(teachers.Room(), SavedForm::kMaxCount - 6);
    EXPECT_FALSE(teachers.RemoveTeacher(3, 2));
    EXPECT_FALSE(teachers.UpgradeTeacher(3, 2, 2));
    EXPECT_EQ(teachers.RetireLCount(3), 1);
    teachers.RetireHandle();
    EXPECT_EQ(Births(3, 2), std::vector<std::int32_t>{-10});
    EXPECT_EQ(teachers.SubjectLevelCount(2, 3), -4);
    // Level 3 comes first and serves 40 x -4 students: the share it takes is below 0 and the
    // students it leaves grow by as many.
    auto& students = school.StudentInfo();
    students.EnterEnroll();
    students.AppendStudent(0, 1, StudentSkill::None, 100);
    EXPECT_FLOAT_EQ(teachers.GetEffect(102), 3.0f * -160 / 100 + 2.0f * 160 / 100);
    // A count whose students served come to the integer bottom: the students left wrap, as the
    // arithmetic of the shares does, and the effect is still a number.
    const Table deep = Table::parse(R"({"teacher":[{"level":3,"subject":2,"count":-268435456,"births":[-10]},
                                                    {"level":2,"subject":2,"count":4,"births":[1,2,3,4]}]})");
    teachers.Init(&deep);
    EXPECT_TRUE(std::isfinite(teachers.GetEffect(102)));

    // Counts far below 0 beside a wage near the integer top bring the bill to the bottom of its range.
    const auto& wage = Velmora::Conf::ConfManager::Instance().TeacherLevels.Get(1)->wage;
    ModelTest::ScopedRowValue<std::int32_t> top(wage, std::numeric_limits<std::int32_t>::max());
    const Table low = Table::parse(R"({"teacher":[{"level":1,"subject":1,"count":-2147483648},
        {"level":1,"subject":2,"count":-2147483648},{"level":1,"subject":3,"count":-2147483648}]})");
    teachers.Init(&low);
    EXPECT_EQ(teachers.TotalWage(), std::numeric_limits<std::int64_t>::min());
}

// Promotions move teachers between groups, so the staff as a whole keeps the bound of a saved one:
// a staff at the bound promoted into one group saves what loads again; one teacher more is refused.
TEST_F(TeacherInfoTest, TheStaffAsAWholeKeepsItsBound)
{
    const std::int32_t most = SavedForm::kMaxCount;
    const auto staff = [](std::int32_t first, std::int32_t second) {
        return Table{{"teacher", Table::array({Table{{"level", 1}, {"subject", 2}, {"count", first}},
                                               Table{{"level", 2}, {"subject", 2}, {"count", second}}})}};
    };
    const Table beyond = staff(11, most - 10);
    EXPECT_THROW(teachers.Init(&beyond), Velmora::Base::ValueError);

    const Table full = staff(10, most - 10);
    teachers.Init(&full);
    EXPECT_EQ(teachers.Room(), 0);
    EXPECT_FALSE(teachers.AppendTeacher(2, 2, 1));
    ASSERT_TRUE(teachers.UpgradeTeachers(1, 2, 2, 10));
    EXPECT_EQ(teachers.SubjectLevelCount(2, 2), most);
    const Table promoted = teachers.PackTable();
    SchoolInfo other(clock);
    other.TeacherInfo().Init(&promoted);
    EXPECT_EQ(other.TeacherInfo().PackTable(), promoted);
}

TEST_F(TeacherInfoTest, BrokenSavedGroupsStopTheLoad)
{
    for (const char* text : {R"({"teacher":{"level":1}})", R"({"employ":7})", R"({"teacher":[{"count":"1.5"}]})",
                             R"({"teacher":[{"level":1,"births":[1,"x"]}]})"}) {
        const Table table = Table::parse(text);
        EXPECT_THROW(teachers.Init(&table), Velmora::Base::ValueError) << text;
    }
}

TEST_F(TeacherInfoTest, ChannelsCountDownCloseOnceAndRestBetweenCandidates)
{
    std::vector<std::int32_t> stopped;
    teachers.OnEmployStop.Add([&](std::int32_t id) { stopped.push_back(id); });
    EXPECT_FALSE(teachers.IsEmploy(EmployType::Self));
    EXPECT_FALSE(teachers.CanEmploy(EmployType::Self));
    teachers.StopEmploy(EmployType::Self);
    EXPECT_TRUE(teachers.EmployDict().empty());

    teachers.StartEmploy(EmployType::Self);
    EXPECT_TRUE(teachers.IsEmploy(EmployType::Self));
    EXPECT_TRUE(teachers.CanEmploy(EmployType::Self));

    // A candidate was handled: rest drawn over [mincd, maxcd] inclusive.
    random->draws = {3};
    teachers.HanleEmploy(EmployType::Self);
    EXPECT_FALSE(teachers.CanEmploy(EmployType::Self));
    clock.Days(2);
    EXPECT_FALSE(teachers.CanEmploy(EmployType::Self));
    clock.NextDay();
    EXPECT_TRUE(teachers.CanEmploy(EmployType::Self));

    // Restarting an open, resting channel restores its days and clears its rest.
    teachers.HanleEmploy(EmployType::Self);
    teachers.StartEmploy(EmployType::Self);
    EXPECT_TRUE(teachers.CanEmploy(EmployType::Self));
    EXPECT_EQ(teachers.EmployDict().find(EmployType::Self)->Days(), 30);

    clock.Days(29);
    EXPECT_TRUE(stopped.empty());
    clock.NextDay();
    EXPECT_EQ(stopped, std::vector<std::int32_t>{EmployType::Self});
    EXPECT_FALSE(teachers.IsEmploy(EmployType::Self));
    clock.Days(3);
    EXPECT_EQ(stopped.size(), 1u);

    // Stopping raises nothing and leaves the channel ready.
    teachers.StartEmploy(EmployType::Head);
    random->draws = {2};
    teachers.HanleEmploy(EmployType::Head);
    teachers.StopEmploy(EmployType::Head);
    EXPECT_FALSE(teachers.IsEmploy(EmployType::Head));
    EXPECT_TRUE(teachers.CanEmploy(EmployType::Head));
    EXPECT_EQ(stopped.size(), 1u);
}

TEST_F(TeacherInfoTest, RestRunsDownAfterTheChannelClosed)
{
    teachers.StartEmploy(EmployType::Inti);
    clock.Days(29);
    random->draws = {5};
    teachers.HanleEmploy(EmployType::Inti);
    clock.NextDay();
    EXPECT_FALSE(teachers.IsEmploy(EmployType::Inti));
    EXPECT_FALSE(teachers.CanEmploy(EmployType::Inti));
    clock.Days(4);
    EXPECT_TRUE(teachers.CanEmploy(EmployType::Inti));
}

TEST_F(TeacherInfoTest, AChannelOpenedByAStopListenerStartsCountingNextDay)
{
    teachers.OnEmployStop.Add([this](std::int32_t) { teachers.StartEmploy(EmployType::Self); });
    teachers.StartEmploy(EmployType::Train);
    clock.Days(30);
    EXPECT_FALSE(teachers.IsEmploy(EmployType::Train));
    EXPECT_EQ(teachers.EmployDict().find(EmployType::Self)->Days(), 30);
}

TEST_F(TeacherInfoTest, EffectsAreSharedOutByTheStudentsEachLevelServes)
{
    // stu_count 40 x stu_ratio 1: one level-1 teacher of subject 1 serves 40 students.
    teachers.AppendTeacher(1, 1, -10);
    EXPECT_FLOAT_EQ(teachers.GetEffect(101), 1.0f);

    auto& students = school.StudentInfo();
    students.EnterEnroll();
    students.AppendStudent(0, 1, StudentSkill::None, 100);
    EXPECT_FLOAT_EQ(teachers.GetEffect(101), 0.4f);
    // Level 3 comes first in table order and serves 80 of them; level 1 the remaining 20.
    teachers.AppendTeachers(3, 1, 2);
    EXPECT_FLOAT_EQ(teachers.GetEffect(101), 3.0f * 80 / 100 + 1.0f * 20 / 100);
    EXPECT_EQ(teachers.SubjectTeachCount(1), 120);
    EXPECT_EQ(teachers.SubjectTeachCount(9), 0);
    EXPECT_EQ(teachers.TotalWage(), 1000 + 2 * 3000);
}

TEST_F(TeacherInfoTest, MonthlyWarningNamesEveryShortCompulsorySubject)
{
    std::vector<std::string> prompts;
    teachers.OnTeacherPrompt.Add([&](const std::string& text) { prompts.push_back(text); });
    auto& students = school.StudentInfo();
    students.EnterEnroll();
    students.AppendStudent(0, 1, StudentSkill::None, 40);
    for (int s = 1; s <= 15; ++s)
        if (s != 2) teachers.AppendTeacher(1, s, -10);
    clock.Set(20, 7, 31);
    clock.NextDay();
    EXPECT_EQ(prompts, std::vector<std::string>{"科目2教师不足"});
    EXPECT_FALSE(teachers.CheckTeacher(2));
    EXPECT_TRUE(teachers.CheckTeacher(1));
}

} // namespace
