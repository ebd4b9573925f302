#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ModelFixture.h"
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
