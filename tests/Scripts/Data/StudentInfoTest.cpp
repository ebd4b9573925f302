/*
 * The tests bring a school's students into a known state, either by playing recruitment and new
 * years or by loading a small saved table through Init, and then compare counts, values and awards
 * with figures worked out by hand. The clock passed to the school drives daily growth, cooldowns
 * and the ages of graduated classes. Chance is scripted: a test queues results in random->draws
 * before the call that uses them and reads the requested ranges from random->asked. Upper bounds
 * there are exclusive, so {0, 40} stands for 0-39. Saving is checked by loading a packed table
 * into a second school and packing again.
 */
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/GradeInfo.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/StudentInfo.h"
#include "Scripts/Data/TeacherInfo.h"

using namespace Velmora::Data;
using Velmora::Base::Table;
using Bounds = std::vector<std::pair<std::int32_t, std::int32_t>>;

namespace {

class StudentInfoTest : public ModelTest::ModelTestBase {
protected:
    SchoolInfo school{clock};
    // Bound to an object inside school, so it has to stay declared after it: members are
    // initialized in declaration order.
    StudentInfo& students = school.StudentInfo();

    // A current class built through recruitment and the given number of new school years.
    GradeInfo& ClassAfter(int years, int level1, int level2 = 0)
    {
        // Opens the class at key 0; AppendStudent refuses while there is none.
        students.EnterEnroll();
        students.AppendStudent(0, 1, StudentSkill::None, level1);
        // With the default of 0 this append is refused and changes nothing, so the unused result
        // is harmless.
        students.AppendStudent(0, 2, StudentSkill::None, level2);
        // A new year moves every class at keys 0-2 up by one, including those from an earlier
        // call, so the new class ends at key years. Above 3 it would have graduated and the lookup
        // below would not find it.
        for (int i = 0; i < years; ++i) students.EnterNewYear();
        return *students.GetGradeInfo(years, true);
    }
};

TEST_F(StudentInfoTest, CountsFollowTheNationalExamState)
{
    EXPECT_EQ(students.TotalCount1(), 0);
    EXPECT_EQ(students.TotalCount(), 0);
    EXPECT_EQ(students.ExpectCount(), 0);

    // The order matters: the class of 6 reaches key 2 here, and the next call's new year moves it
    // to 3 while the class of 4 goes to 1.
    ClassAfter(2, 6);
    ClassAfter(1, 4);
    GradeInfo& top = *students.GetGradeInfo(3, true);
    top.HighTestBegin();
    EXPECT_EQ(students.TotalCount1(), 10);
    EXPECT_EQ(students.ExpectCount(), 10);
    // During the exam the top class still counts among the 10 students but gains no quality; the
    // class at key 1 takes the full 5.
    students.AddValue(ValueType::StudentQualt, 5);
    EXPECT_EQ(top.GetQualtPoint(), 0.0f);
    EXPECT_EQ(students.GetGradeInfo(1, false)->GetQualtPoint(), 5.0f);

    // Once the exam is over, the 6 leave TotalCount1 and ExpectCount, while TotalCount keeps them
    // until graduation. Passing true as the last argument of the lookups includes such a class,
    // passing false leaves it out.
    top.HighTestEnd();
    EXPECT_EQ(students.TotalCount1(), 4);
    EXPECT_EQ(students.ExpectCount(), 4);
    EXPECT_EQ(students.TotalCount(), 10);
    EXPECT_EQ(students.GetGradeInfo(3, false), nullptr);
    EXPECT_EQ(students.GradeCount(3, true), 6);
    EXPECT_EQ(students.LevelCount(1, false), 4);
    EXPECT_EQ(students.LevelCount(1, true), 10);
    EXPECT_EQ(students.GetValue(ValueType::StudentEmotn, 3, 1), 0);
}

TEST_F(StudentInfoTest, CountChangesAreReported)
{
    std::vector<std::int32_t> counts;
    students.OnCountChange.Add([&](std::int32_t n) { counts.push_back(n); });
    EXPECT_FALSE(students.AppendStudent(0, 1, StudentSkill::None, 3));
    students.EnterEnroll();
    EXPECT_FALSE(students.AppendStudent(0, 1, StudentSkill::None, 0));
    EXPECT_TRUE(students.AppendStudent(0, 1, StudentSkill::None, 3));
    // The three students have no skill, so there is no Math student to take.
    EXPECT_FALSE(students.RemoveStudent(0, 1, StudentSkill::Math, 1));
    EXPECT_TRUE(students.RemoveStudent(0, 1, StudentSkill::None, 1));
    EXPECT_FALSE(students.ChangeStudent(0, 1, StudentSkill::None, StudentSkill::None, 1));
    EXPECT_TRUE(students.ChangeStudent(0, 1, StudentSkill::None, StudentSkill::Art, 1));
    // Listeners get the new total: 3 after the append, 2 after the removal. Refused calls report
    // nothing, and neither does a skill change, which leaves the total as it was.
    EXPECT_EQ(counts, (std::vector<std::int32_t>{3, 2}));
    EXPECT_EQ(students.GradeSkillCount(0, StudentSkill::Art, false), 1);
}

TEST_F(StudentInfoTest, NewYearMovesEachClassUpAndGraduatesTheTop)
{
    // Occupied keys 0 and 2 with gaps between them show that classes move by key and take their
    // index along: index 3 goes to key 1, index 1 to key 3.
    const Table table = Table::parse(R"({"curdict":{"0":{"index":3},"2":{"index":1}}})");
    students.Init(&table);
    students.EnterNewYear();
    EXPECT_EQ(students.GetGradeInfo(1, true)->GradeIndex(), 3);
    EXPECT_EQ(students.GetGradeInfo(3, true)->GradeIndex(), 1);
    EXPECT_EQ(students.GetGradeInfo(0, true), nullptr);
    EXPECT_EQ(students.GetGradeInfo(2, true), nullptr);
    EXPECT_TRUE(students.HisDict().empty());

    students.GetGradeInfo(3, true)->SetQualtPoint(12.5f);
    students.GetGradeInfo(3, true)->HTestData().UnivDict()[2] = 2;
    students.EnterNewYear();
    // History is keyed by the class's index, here 1, and not by the key 3 it graduated from.
    ASSERT_EQ(students.HisDict().count(1), 1u);
    EXPECT_EQ(students.GetGradeInfo(2, true)->GradeIndex(), 3);
    // History quality: the class's points plus 2 placements at quality limit 60.
    EXPECT_EQ(students.GetHisQualt(), 132);
}

// A class saved under a key the school never gives (altered outside the game) is taken as saved:
// it counts among the students, but neither grows (a growing class's study points fall by the
// level's balance each day) nor moves up a year, and it saves under its key again.
TEST_F(StudentInfoTest, AClassUnderAKeyOutsideTheSchoolStaysUnderIt)
{
    const Table table =
        Table::parse(R"({"curdict":{"7":{"index":1,"leveldict":[{"count":4,"level":1,"skilldict":{"0":"4"}}]}}})");
    students.Init(&table);
    EXPECT_EQ(students.TotalCount1(), 4);
    // Teaching has to be running, or the unchanged study points below would prove nothing.
    school.TeachStart(true);
    clock.Days(2);
    ASSERT_NE(students.GetGradeInfo(7, true), nullptr);
    EXPECT_EQ(students.GetGradeInfo(7, true)->GetTotalStudy(1), 0.0f);
    EXPECT_EQ(students.CurDict().size(), 1u);
    EXPECT_TRUE(students.HisDict().empty());
    const Table saved = students.PackTable();
    SchoolInfo other(clock);
    other.StudentInfo().Init(&saved);
    EXPECT_EQ(other.StudentInfo().PackTable(), saved);
}

// Each current class costs its load far more than its saved form, so a save holds no more than
// StudentInfo::kMaxCurClasses of them under keys that play never gives; the four it adds beside
// them still load.
TEST_F(StudentInfoTest, NoSaveHoldsMoreCurrentClassesUnderOtherKeysThanASaveMay)
{
    Table table = {{"curdict", Table::object()}};
    // The inclusive bound makes one class more than the limit, under keys 4, 11, 18 and so on,
    // which never meet 0-3.
    for (std::size_t key = 0; key <= StudentInfo::kMaxCurClasses; ++key)
        table["curdict"][std::to_string(4 + key * 7)] = Table::object();
    EXPECT_THROW(students.Init(&table), Velmora::Base::ValueError);

    // Without this one the table is exactly at the limit, and the four regular keys added next do
    // not count against it.
    table["curdict"].erase("4");
    for (const char* key : {"0", "1", "2", "3"}) table["curdict"][key] = Table::object();
    students.Init(&table);
    EXPECT_EQ(students.CurDict().size(), StudentInfo::kMaxCurClasses + 4);
}

TEST_F(StudentInfoTest, DailyGrowthOfATwoLevelClass)
{
    GradeInfo& grade = ClassAfter(1, 10, 4);
    // One level-2 teacher of subject 4 brings the study and skill effects, one of subject 5
    // quality and pressure; 14 students are fully served, so each class feels them in full.
    school.TeacherInfo().AppendTeacher(2, 4, -20);
    school.TeacherInfo().AppendTeacher(2, 5, -20);
    school.TeachStart(false);
    clock.NextDay();

    // (2 x 7) / 700 + ((2 + 1) x 3.5) / 700
    EXPECT_FLOAT_EQ(grade.DayStudy(), 0.035f);
    // The day's gain less the level's daily balance, 0.5 at level 1 and 1.0 at level 2. Level 2
    // also gets half the gain, 0.0175.
    EXPECT_FLOAT_EQ(grade.GetTotalStudy(1), 0.035f - 0.5f);
    EXPECT_FLOAT_EQ(grade.GetTotalStudy(2), 0.0175f - 1.0f);
    // The level's points per student times its 4 students.
    EXPECT_FLOAT_EQ(grade.GetUnuseStudy(2), (0.0175f - 1.0f) * 4);
    // Skill 1: (1 + 0) x (2 + 14) / 700; skill 2 has only the base time.
    EXPECT_FLOAT_EQ(grade.GetSkillPoint(1), 16.0f / 700.0f);
    EXPECT_FLOAT_EQ(grade.GetSkillPoint(2), 2.0f / 700.0f);
    EXPECT_FLOAT_EQ(grade.DayQualt(), 0.25f);
    // (70 x (100 / 100 + 1) / 7 - 10) / 10
    EXPECT_FLOAT_EQ(grade.DayEmotn(), 1.0f);
    clock.NextDay();
    // Two equal days add up: 2 x 0.25 quality and 2 x 1.0 emotion.
    EXPECT_FLOAT_EQ(grade.GetQualtPoint(), 0.5f);
    EXPECT_FLOAT_EQ(grade.GetEmotnPoint(), 2.0f);
}

TEST_F(StudentInfoTest, ValuesAreProjectedOverTheSchoolYear)
{
    GradeInfo& grade = ClassAfter(1, 3);
    grade.SetQualtPoint(30.0f);
    grade.UpdStudyPoint(10.5f, false);
    struct Case {
        int month, day, type;
        std::int64_t value;
    };
    // Points are projected to a 200-day year. Study points lose their fraction first: 10.5 counts
    // as 10 and gives 74, where 10.5 / 27 x 200 would give 77.
    const Case cases[] = {
        {10, 5, ValueType::StudentQualt, 222},  // 30 / (0 + 22 + 5) x 200
        {10, 30, ValueType::StudentQualt, 150}, // the month's 18 school days cap the day
        {10, 5, ValueType::StudentStudy, 74},   // 10 / 27 x 200
        {7, 15, ValueType::StudentQualt, 0},    // no study day yet
        {10, 5, ValueType::StudentPress, 0},
    };
    for (const auto& c : cases) {
        // Setting the date leaves the class's points alone, so the cases share the same 30 and
        // 10.5 and may go back from October to July.
        clock.Set(2, c.month, c.day);
        EXPECT_EQ(students.GetValue(c.type, 1, 1), c.value) << c.month << "/" << c.day << " type " << c.type;
    }
    // Emotion is returned as it stands, not projected, and is cut toward zero: -7.9 gives -7, not
    // -8.
    grade.SetEmotnPoint(-7.9f);
    EXPECT_EQ(students.GetValue(ValueType::StudentEmotn, 1, 1), -7);

    grade.SetEmotnPoint(50.0f);
    // The argument is a percentage: 50 loses 30% of itself, 15, and not 30 points.
    students.ReduceEmotion(30);
    EXPECT_FLOAT_EQ(grade.GetEmotnPoint(), 35.0f);
}

TEST_F(StudentInfoTest, AchievementsCountWithinTheirYears)
{
    // Graduated classes of entry years 1 and 2 (ages 3 and 2 in year 4) and one current class.
    const Table table = Table::parse(R"({"hisdict":[
        {"index":1,"htest":{"first":true,"admitdict":{"1":"3","3":"1"}},"ctest":{"awarddict":{"1":"2"}}},
        {"index":2,"htest":{"admitdict":{"1":"1"}}}],
      "curdict":{"1":{"index":3,"ctest":{"awarddict":{"1":"1"}}}},
      "medal":{"medal":{"1":"2"}}, "story":{"story":{"1":"1"}}})");
    clock.Set(4, 7, 1);
    students.Init(&table);
    // A year limit of -1 means no limit, so both graduated classes count: 3 + 1. Other limits
    // include their own year, so 2 takes in the class aged 2 and 3 adds the one aged 3.
    EXPECT_EQ(students.GetTotalAdmit(1, -1), 4);
    EXPECT_EQ(students.GetTotalAdmit(1, 2), 1);
    EXPECT_EQ(students.GetTotalAdmit(1, 3), 4);
    // With a limit of 0 the current class's award still counts, while the graduates' 2 do not.
    EXPECT_EQ(students.GetTotalCtest(1, 0), 1);
    EXPECT_EQ(students.GetTotalFirst(2), 0);

    // 4 x 150 / 100 + 1 x 100 / 100 + first 50; prestige within 3 years: 4 x 10 / 100 + 1 + 100.
    EXPECT_EQ(students.CalcHtestScore(), 6 + 1 + 50);
    // The division is in integers, so 4 x 10 / 100 adds 0.
    EXPECT_EQ(students.CalcHtestPrestige(), 0 + 1 + 100);
    EXPECT_EQ(students.CalcCtestScore(), 3 * 5);
    EXPECT_EQ(students.CalcCtestPrestige(), 3 * 10);
    EXPECT_EQ(students.CalcNotableScore(), 2 * 5 + 5);
    EXPECT_EQ(students.CalcNotablePrestige(), 2 * 10 + 10);
    // Ages follow the clock at the time of the call. In year 5 the first class is 4 years old and
    // drops out with its 101 points; the second still counts, but 1 x 10 / 100 is 0.
    clock.Set(5, 7, 1);
    EXPECT_EQ(students.CalcHtestPrestige(), 0);
}

TEST_F(StudentInfoTest, PrestigePartsStopAtTheirCapsWhileScoresGoOn)
{
    // The fixture caps each part at 1000; 200 medals, contest awards and admissions exceed it.
    const Table table = Table::parse(R"({"curdict":{"1":{"index":1,
        "htest":{"admitdict":{"3":"1200"}},"ctest":{"awarddict":{"1":"200"}}}},
      "medal":{"medal":{"1":"200"}}})");
    students.Init(&table);
    // Uncapped, the three parts would be 1200, 2000 and 2000.
    EXPECT_EQ(students.CalcHtestPrestige(), 1000);
    EXPECT_EQ(students.CalcCtestPrestige(), 1000);
    EXPECT_EQ(students.CalcNotablePrestige(), 1000);
    EXPECT_EQ(students.CalcCtestScore(), 200 * 5);
    EXPECT_EQ(students.CalcNotableScore(), 200 * 5);
    EXPECT_EQ(students.CalcHtestScore(), 1200);
}

TEST_F(StudentInfoTest, MedalChanceGrowsWithSkilledStudentsBeyondTheMedalsWon)
{
    const Velmora::Conf::StudentMedal medal(Table::parse(R"({"id":7,"skill":2,"name":"m","loop":5,"total_weight":40,
        "start_year":1,"year":0,"month":1,"day":1,"prestige":1,"score":1})"));
    struct Case {
        std::int32_t tally, won;
        bool drawn, result;
    };
    // Each medal won uses up a loop of 5 from the tally. 12 - 10 leaves 2, a chance out of 40 that
    // the draw of 1 meets; 12 - 15 and 5 - 5 leave nothing and fail without a draw; 20 - 10 still
    // covers a whole loop and wins without one.
    const Case cases[] = {{12, 2, true, true}, {12, 3, false, false}, {20, 2, false, true}, {5, 1, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.tally) + " won " + std::to_string(c.won));
        // Clears the tally and medals of the previous case, which AddSkill and AddCount would
        // otherwise add to.
        students.Init();
        students.AddSkill(2, c.tally);
        students.MedalData().AddCount(7, c.won);
        random->asked.clear();
        random->draws = {1};
        EXPECT_EQ(students.GenerateMedal(medal), c.result);
        EXPECT_EQ(random->asked, (c.drawn ? Bounds{{0, 40}} : Bounds{}));
    }
}

TEST_F(StudentInfoTest, ContestAwardsScaleWithSkilledStudentsAndTopTeachers)
{
    const Velmora::Conf::StudentCtest contest(Table::parse(R"({"id":1,"skill":1,"name":"c","vice":"v","start_year":1,
        "times_year":0,"begin_month":1,"begin_day":1,"end_month":1,"end_day":2,"year_flag":1,"prestige":1,"score":1,
        "grades":[1]})"));
    students.EnterEnroll();
    students.AppendStudent(0, 1, StudentSkill::Chinese, 20);
    // The contest admits grade 1, so the class has to leave key 0 first.
    students.EnterNewYear();
    EXPECT_EQ(students.GenerateCtest(1, contest), 0); // no level-3 teacher of the subject
    school.TeacherInfo().AppendTeachers(3, 1, 40);
    // up = min(100, 40 x 10 / 20) = 20, down 0: a drawn from 0-19; b = 20 x a / 100; max 3.
    random->draws = {4};
    // 20 x 4 / 100 comes to 0 in integers: no award, and no second draw.
    EXPECT_EQ(students.GenerateCtest(1, contest), 0);
    random->asked.clear();
    // 20 x 10 / 100 gives 2, which is enough for an award; the second draw then sets the number
    // from 1 to 3.
    random->draws = {10, 3};
    EXPECT_EQ(students.GenerateCtest(1, contest), 3);
    EXPECT_EQ(random->asked, (Bounds{{0, 20}, {1, 4}}));
    EXPECT_EQ(students.GenerateCtest(2, contest), 0);
}

TEST_F(StudentInfoTest, StoriesNeedSkillAndQualityNotYetSpent)
{
    auto story = [](int id, int skill_down, int skill_up) {
        return std::make_shared<const Velmora::Conf::StudentStory>(
            Table::parse(R"({"id":)" + std::to_string(id) + R"(,"skill":2,"name":"s","skill_down":)" +
                         std::to_string(skill_down) + R"(,"skill_up":)" + std::to_string(skill_up) +
                         R"(,"qualt_limit":0,"start_year":1,"prestige":1,"score":1})"));
    };
    const Velmora::Conf::RecordList<Velmora::Conf::StudentStory> stories{story(11, 4, 6), story(12, 3, 20)};
    students.AddSkill(2, 8);
    // Both qualify; the first drawn has skill_up 6 <= 8 and needs no chance draw.
    random->draws = {0};
    EXPECT_EQ(students.GenerateStory(2, stories), 11);
    EXPECT_EQ(random->asked, (Bounds{{0, 2}}));
    // Story 11 told: 8 - 4 = 4 left; story 12 needs a draw from 0-19 below 4 - 3.
    students.StoryData().AddStory(11);
    random->asked.clear();
    // The 0 picks the one story left; the 1 is the chance draw and is not below 1, so nothing is
    // told. With 0 in the same place story 12 comes out.
    random->draws = {0, 1};
    EXPECT_EQ(students.GenerateStory(2, stories), -1);
    EXPECT_EQ(random->asked, (Bounds{{0, 1}, {0, 20}}));
    random->draws = {0, 0};
    EXPECT_EQ(students.GenerateStory(2, stories), 12);
    students.StoryData().AddStory(12);
    EXPECT_EQ(students.GenerateStory(2, stories), -1);
}

TEST_F(StudentInfoTest, StoryCooldownAndDonation)
{
    random->asked.clear();
    students.StoryHandle();
    // The exclusive upper bound leaves 30 as the one possible rest, matching the 30 days passed
    // below.
    EXPECT_EQ(random->asked, (Bounds{{30, 31}}));
    EXPECT_FALSE(students.CanStory());
    clock.Days(30);
    EXPECT_TRUE(students.CanStory());

    // 250 per student; the band of history quality 0 gives 3 x (250 / 100).
    ClassAfter(1, 1);
    // 250 / 100 is 2 in integers, hence 6 and not 7.5.
    EXPECT_EQ(students.GenerateDonate(), 6);
}

// A graduated class is written once and its text reused by later saves, until a load replaces it.
TEST_F(StudentInfoTest, GraduatesPackAlikeInEverySaveAndAfterALoad)
{
    ClassAfter(3, 5, 2).SetQualtPoint(20.0f);
    students.EnterNewYear();
    Table saved = students.PackTable();
    ASSERT_EQ(saved["hisdict"].size(), 1u);
    EXPECT_EQ(students.PackTable(), saved);
    // Changing the saved quality from 20 to 35 makes the reused text differ from the loaded class,
    // so a load that kept the old text would fail the last comparison.
    saved["hisdict"][0]["qualt"] = 35.0;
    students.Init(&saved);
    EXPECT_EQ(students.PackTable(), saved);
}

TEST_F(StudentInfoTest, SavedFormRoundTrips)
{
    GradeInfo& grade = ClassAfter(3, 5, 2);
    grade.SetQualtPoint(20.0f);
    grade.HTestData().UnivDict()[1] = 3;
    students.EnterNewYear();
    ClassAfter(1, 2);
    students.AddSkill(3, 12);
    students.MedalData().AddCount(1, 2);
    students.StoryData().AddStory(1);
    const Table saved = students.PackTable();
    // The tallies are saved as strings, so a number 12 would not compare equal here.
    EXPECT_EQ(saved["skills"], Table::parse(R"({"3":"12"})"));

    SchoolInfo other(clock);
    other.StudentInfo().Init(&saved);
    EXPECT_EQ(other.StudentInfo().PackTable(), saved);
    // The 3 placements at university 1 add nothing to the class's own 20 points.
    EXPECT_EQ(other.StudentInfo().GetHisQualt(), 20);
    EXPECT_EQ(other.StudentInfo().MedalData().GetCount(1), 2);
    EXPECT_TRUE(other.StudentInfo().StoryData().IsExist(1));
    EXPECT_EQ(other.StudentInfo().GradeCount(1, true), 2);

    // Loading replaces the whole state: a table without medals leaves none from the load before.
    const Table cooling = Table::parse(R"({"story_cd":"2"})");
    other.StudentInfo().Init(&cooling);
    EXPECT_EQ(other.StudentInfo().MedalData().TotalCount(), 0);
    // Both schools run on this clock. Three days against a rest of 2 show that the count stops at
    // 0 and does not go below.
    clock.Days(3);
    EXPECT_EQ(other.StudentInfo().PackTable()["story_cd"], 0);

    const Table bad_key = Table::parse(R"({"curdict":{"x":{}}})");
    EXPECT_THROW(other.StudentInfo().Init(&bad_key), Velmora::Base::ValueError);
}

} // namespace
