#include <limits>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "Scripts/Base/SafeMath.h"
#include "Scripts/Data/GradeInfo.h"
#include "Scripts/Data/SavedForm.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/StudentInfo.h"

using namespace Velmora::Data;
using Velmora::Base::Table;
using Bounds = std::vector<std::pair<std::int32_t, std::int32_t>>;
using Counts = std::map<std::int32_t, std::int32_t>;

namespace {

class GradeInfoTest : public ModelTest::ModelTestBase {
protected:
    GradeInfoTest() { grade.Init(); }

    SchoolInfo school{clock};
    GradeInfo grade{school, 1};
};

TEST_F(GradeInfoTest, StudentChangesAreRefusedWholeAndKeepTheirRecords)
{
    EXPECT_FALSE(grade.AppendStudent(1, StudentSkill::None, 0));
    EXPECT_TRUE(grade.LevelDict().empty());

    EXPECT_TRUE(grade.AppendStudent(1, StudentSkill::Math, 3));
    EXPECT_TRUE(grade.AppendStudent(1, StudentSkill::None, 5));
    EXPECT_FALSE(grade.UpgradeStudent(1, 2, StudentSkill::Math, 4));
    EXPECT_EQ(grade.LevelDict().count(2), 0u);
    EXPECT_FALSE(grade.ChangeStudent(1, StudentSkill::Math, StudentSkill::Math, 1));
    EXPECT_TRUE(grade.ChangeStudent(1, StudentSkill::Math, StudentSkill::Art, 1));

    EXPECT_TRUE(grade.RemoveStudent(1, StudentSkill::Math, 2));
    const StudentData& level1 = grade.LevelDict().at(1);
    EXPECT_EQ(level1.GetStudent(StudentSkill::Math), 0);
    EXPECT_EQ(level1.CommonCount(), 5);
    EXPECT_EQ(level1.SkillCount(), 1);
    EXPECT_EQ(grade.PackTable()["leveldict"][0]["skilldict"], Table::parse(R"({"0":"5","2":"0","12":"1"})"));

    EXPECT_TRUE(grade.UpgradeStudent(1, 2, StudentSkill::None, 2));
    EXPECT_TRUE(grade.UpgradeStudent(2, 2, StudentSkill::None, 2));
    EXPECT_EQ(grade.GetLevelCount(1), 4);
    EXPECT_EQ(grade.GetLevelCount(2), 2);
    EXPECT_EQ(grade.GetSkillCount(StudentSkill::None), 5);
    EXPECT_EQ(grade.TotalCount(), 6);
}

// A skill count below 0 (altered outside the game) is taken as saved: no change takes students
// from it, and the students with a skill are the count less it, in 32-bit arithmetic.
TEST_F(GradeInfoTest, ALevelRecordTakesANegativeSkillCountAsSaved)
{
    const Table saved =
        Table::parse(R"({"leveldict":[{"count":5,"level":1,"skilldict":{"0":"-2147483648","2":"3"}}]})");
    grade.Init(&saved);
    StudentData data = grade.LevelDict().at(1);
    EXPECT_EQ(data.CommonCount(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(data.SkillCount(), Velmora::Base::WrapSub(5, std::numeric_limits<std::int32_t>::min()));
    EXPECT_FALSE(data.RemoveStudent(StudentSkill::None, 1));
    EXPECT_FALSE(data.ChangeStudent(StudentSkill::None, StudentSkill::Math, 1));
    EXPECT_TRUE(data.AppendStudent(StudentSkill::None, 1));
    EXPECT_EQ(data.PackTable(), Table::parse(R"({"count":6,"level":1,"skilldict":{"0":"-2147483647","2":"3"}})"));
}

// A level record may hold more students of a skill than its count (altered outside the game): a
// move takes as many of the skill as its count says, which takes the level's count below 0, and
// the level they go to holds them all. The class's bound is on what its levels can come to hold
// (the larger of a level's count and its skill counts), which no move raises: a class within it
// stays within it, and saves what loads again.
TEST_F(GradeInfoTest, AClassIsBoundByWhatItsLevelsCanComeToHold)
{
    const std::string most = std::to_string(SavedForm::kMaxCount);
    struct Case {
        const char* what;
        std::string levels;
        std::optional<std::int32_t> room; // none: refused
    };
    const Case cases[] = {
        {"skill count above the count", R"([{"count":3,"level":1,"skilldict":{"0":"1000"}}])",
         SavedForm::kMaxCount - 1000},
        {"count below 0",
         R"([{"count":-997,"level":1,"skilldict":{"0":"0"}},{"count":1000,"level":2,"skilldict":{"0":"1000"}}])",
         SavedForm::kMaxCount - 1000},
        {"count above its skill counts", R"([{"count":10,"level":1,"skilldict":{"0":"4","2":"-3"}}])",
         SavedForm::kMaxCount - 10},
        {"the bound in one level", R"([{"count":)" + most + R"(,"level":1,"skilldict":{"0":")" + most + R"("}}])", 0},
        {"skill counts beyond the bound",
         R"([{"count":0,"level":1,"skilldict":{"0":")" + most + R"("}},{"count":1,"level":2,"skilldict":{"0":"1"}}])",
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Table saved{{"leveldict", Table::parse(c.levels)}};
        if (!c.room) {
            EXPECT_THROW(grade.Init(&saved), Velmora::Base::ValueError);
            continue;
        }
        grade.Init(&saved);
        EXPECT_EQ(grade.Room(), *c.room);
        EXPECT_EQ(grade.PackTable()["leveldict"], saved["leveldict"]);
    }

    const Table saved{{"leveldict", Table::parse(cases[0].levels)}};
    grade.Init(&saved);
    EXPECT_TRUE(grade.UpgradeStudent(1, 2, StudentSkill::None, 1000));
    EXPECT_EQ(grade.GetLevelCount(1), -997);
    EXPECT_EQ(grade.GetLevelCount(2), 1000);
    EXPECT_EQ(grade.Room(), SavedForm::kMaxCount - 1000);
    const Table moved = grade.PackTable();
    GradeInfo loaded(school);
    loaded.Init(&moved);
    EXPECT_EQ(loaded.PackTable(), moved);

    // A count near the integer bottom stays at the bottom as students leave it, rather than
    // wrapping round to a level of two billion.
    const Table deep{{"leveldict", Table::parse(R"([{"count":-2147483600,"level":1,"skilldict":{"0":"100"}}])")}};
    grade.Init(&deep);
    EXPECT_TRUE(grade.UpgradeStudent(1, 2, StudentSkill::None, 100));
    EXPECT_EQ(grade.GetLevelCount(1), std::numeric_limits<std::int32_t>::min());
    const Table left = grade.PackTable();
    EXPECT_NO_THROW(loaded.Init(&left));
}

TEST_F(GradeInfoTest, StudyGrowthIsCreditedPerLevelAndPooledByItsStudents)
{
    grade.AppendStudent(1, StudentSkill::None, 10);
    grade.AppendStudent(2, StudentSkill::None, 4);
    grade.UpdStudyPoint(10.0f, true);
    // Level 1: 100% of 10 less 0.5; level 2: 50% of 10 less 1.
    EXPECT_FLOAT_EQ(grade.GetTotalStudy(1), 9.5f);
    EXPECT_FLOAT_EQ(grade.GetUnuseStudy(1), 95.0f);
    EXPECT_FLOAT_EQ(grade.GetTotalStudy(2), 4.0f);
    EXPECT_FLOAT_EQ(grade.GetUnuseStudy(2), 16.0f);
    EXPECT_FLOAT_EQ(grade.DayStudy(), 10.0f);

    grade.UpdStudyPoint(1.0f, false);
    EXPECT_FLOAT_EQ(grade.GetTotalStudy(2), 3.5f);
    EXPECT_FLOAT_EQ(grade.GetUnuseStudy(2), 14.0f);
    EXPECT_FLOAT_EQ(grade.DayStudy(), 10.0f);

    grade.UseStudyPoint(1, 90.0f);
    EXPECT_FLOAT_EQ(grade.GetUnuseStudy(1), 10.0f);

    GradeInfo empty(school, 1);
    empty.Init();
    empty.UpdStudyPoint(10.0f, true);
    EXPECT_FLOAT_EQ(empty.GetTotalStudy(1), 9.5f);
    EXPECT_FLOAT_EQ(empty.GetUnuseStudy(1), 0.0f);
}

TEST_F(GradeInfoTest, BestTenKeepsTheHighestScoresInOrder)
{
    std::vector<std::int32_t> rank;
    for (int s : {50, 70, 60}) GradeInfo::GenerateRank(rank, s);
    EXPECT_EQ(rank, (std::vector<std::int32_t>{70, 60, 50}));
    GradeInfo::GenerateRank(rank, 65);
    EXPECT_EQ(rank, (std::vector<std::int32_t>{70, 65, 60, 50}));

    std::vector<std::int32_t> same;
    for (int i = 0; i < 11; ++i) GradeInfo::GenerateRank(same, 80);
    EXPECT_EQ(same, std::vector<std::int32_t>(10, 80));

    std::vector<std::int32_t> full{100, 90, 80, 70, 60, 50, 40, 30, 20, 10};
    GradeInfo::GenerateRank(full, 10);
    EXPECT_EQ(full.back(), 10);
    GradeInfo::GenerateRank(full, 95);
    EXPECT_EQ(full, (std::vector<std::int32_t>{100, 95, 90, 80, 70, 60, 50, 40, 30, 20}));
    GradeInfo::GenerateRank(full, 200);
    EXPECT_EQ(full.front(), 200);
    EXPECT_EQ(full.size(), 10u);
}

TEST_F(GradeInfoTest, ScoreRangesFollowStudyProjectionAndMood)
{
    struct Case {
        float study;
        float mood;
        std::int32_t grade_key;
        std::pair<std::int32_t, std::int32_t> bounds;
    };
    // Regular exam id 1: projection = study / (60 + start_day) * total_day.
    const Case cases[] = {
        {45.0f, 0.0f, 1, {255, 706}},  // 150 projected: 300-750 moved by -10% of 450 at both ends
        {10.0f, 0.0f, 1, {99, 115}},   // 33 projected: 100-115, -10% of span 15 truncates to -1
        {10.0f, 60.0f, 1, {100, 117}}, // good mood: lower end unchanged, upper +10%
        {29.0f, 0.0f, 1, {99, 115}},   // 96.67 projected stays below the second band
        {90.0f, 0.0f, 2, {99, 115}},   // class 2: 90 / 260 * 200 = 69
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.study);
        GradeInfo g(school, 1);
        g.Init();
        g.AppendStudent(1, StudentSkill::None, 1);
        g.UpdStudyPoint((c.study + 0.5f), false);
        g.SetEmotnPoint(c.mood);
        random->asked.clear();
        g.GenerateScore(1, 3, c.grade_key);
        EXPECT_EQ(random->asked, Bounds{c.bounds});
    }
}

TEST_F(GradeInfoTest, RegularExamCountsEachScoreInItsFirstBand)
{
    grade.GenerateScore(1, 4, 1);
    EXPECT_EQ(grade.ScoreData().ID(), 1);
    EXPECT_EQ(grade.ScoreData().Year(), 4);
    EXPECT_EQ(grade.ScoreData().ScoreDict(), (Counts{{1, 0}, {2, 0}, {3, 0}, {4, 0}}));
    EXPECT_TRUE(grade.ScoreData().ScoreRank().empty());

    // Level 2, study below 100: scores from 0-300 moved by -30 at both ends.
    grade.AppendStudent(2, StudentSkill::None, 3);
    // 260 lies in bands 1 and 4 and counts in the first only; 50 lies in none but is ranked.
    random->draws = {260, 50, 120};
    grade.GenerateScore(1, 5, 1);
    EXPECT_EQ(grade.ScoreData().Year(), 5);
    EXPECT_EQ(grade.ScoreData().ScoreDict(), (Counts{{1, 2}, {2, 0}, {3, 0}, {4, 0}}));
    EXPECT_EQ(grade.ScoreData().ScoreRank(), (std::vector<std::int32_t>{260, 120, 50}));
}

TEST_F(GradeInfoTest, NationalExamAdmitsDrawsTheTopScorerOnceAndRecomputesPrestige)
{
    auto& students = school.StudentInfo();
    students.EnterEnroll();
    students.AppendStudent(0, 1, StudentSkill::None, 1);
    students.AppendStudent(0, 2, StudentSkill::None, 1);
    for (int i = 0; i < 3; ++i) students.EnterNewYear();
    GradeInfo& top = *students.GetGradeInfo(3, true);
    top.UpdStudyPoint(202.0f, false); // level 1: 201.5; level 2: 50% of 202 less 1 = 100
    top.SetEmotnPoint(60.0f);
    top.HighTestBegin();

    random->draws = {720, 515, 5};
    top.GenerateScore(4);
    // Grade 3 in good mood moves each range by -10% and +20% of its span; then the top-scorer draw.
    EXPECT_EQ(random->asked, (Bounds{{255, 841}, {390, 521}, {0, 100}}));
    EXPECT_EQ(top.HTestData().Year(), 4);
    EXPECT_TRUE(top.HTestData().First());
    EXPECT_EQ(top.HTestData().ScoreRank(), (std::vector<std::int32_t>{720, 515}));
    EXPECT_EQ(top.HTestData().GetAdmit(3), 1);
    EXPECT_EQ(top.HTestData().GetAdmit(2), 1);
    EXPECT_EQ(top.HTestData().GetAdmit(1), 0);
    // One key admission (100 hundredths), one bachelor (50) and the top scorer (100).
    EXPECT_EQ(school.Prestige(), 1 + 0 + 100);
    EXPECT_EQ(school.Level(), 2);

    // A best score inside a band of rate 0 draws and never sets the flag; the flag stays.
    random->asked.clear();
    random->draws = {420, 410, 99};
    top.GenerateScore(5);
    EXPECT_EQ(random->asked.size(), 3u);
    EXPECT_TRUE(top.HTestData().First());
}

TEST_F(GradeInfoTest, PlacementSpendsQualityPointsLevelByLevel)
{
    grade.SetQualtPoint(100.0f);
    auto& admits = grade.HTestData().AdmitDict();
    admits.set(1, 4); // no universities for this level
    admits.set(3, 2);
    EXPECT_TRUE(grade.GenerateUniv());
    EXPECT_EQ(grade.HTestData().UnivDict(), (Counts{{1, 0}, {2, 1}}));
    EXPECT_FLOAT_EQ(grade.GetQualtPoint(), 40.0f);

    GradeInfo nobody(school, 1);
    nobody.Init();
    nobody.HTestData().AdmitDict().set(2, 0);
    EXPECT_FALSE(nobody.GenerateUniv());
    EXPECT_EQ(nobody.HTestData().UnivDict(), (Counts{{1, 0}, {2, 0}}));
}

// An admission count below 0 (altered outside the game) places nobody: placement passes over
// its level and the quality points stay.
TEST_F(GradeInfoTest, ANegativeSavedAdmissionPlacesNobody)
{
    const Table saved = Table::parse(R"({"qualt":100,"htest":{"admitdict":{"3":"-2"},"state":1}})");
    grade.Init(&saved);
    EXPECT_EQ(grade.HTestData().GetAdmit(3), -2);
    EXPECT_FALSE(grade.GenerateUniv());
    EXPECT_EQ(grade.HTestData().UnivDict(), (Counts{{1, 0}, {2, 0}}));
    EXPECT_FLOAT_EQ(grade.GetQualtPoint(), 100.0f);
}

TEST_F(GradeInfoTest, RecordsAndClassYearRoundTrip)
{
    EXPECT_EQ(grade.HTestData().GetName(), "-1-0学年高考成绩");
    grade.AppendStudent(1, StudentSkill::Math, 2);
    grade.AppendStudent(2, StudentSkill::None, 1);
    grade.UpdStudyPoint(1.0f / 3.0f, true);
    grade.UpdQualtPoint(7.25f, true);
    grade.UpdEmotnPoint(-3.5f, true);
    grade.UpdSkillPoint(1, 2.0f);
    random->draws = {110, 100, 60};
    grade.GenerateScore(1, 2, 1);
    grade.HighTestBegin();
    grade.GenerateScore(3);
    grade.HTestData().SetFirst(true);
    grade.CTestData().AddCount(1, 2);
    const Table saved = grade.PackTable();
    EXPECT_TRUE(saved["htest"]["first"].is_boolean());

    GradeInfo loaded(school);
    loaded.Init(&saved);
    EXPECT_EQ(loaded.PackTable(), saved);
    EXPECT_EQ(loaded.GradeIndex(), 1);
    EXPECT_EQ(loaded.HTestData().State(), HTestState::In);
    EXPECT_EQ(loaded.HTestData().GetName(), "3-4学年高考成绩");

    // Negative quality is cleared, negative mood kept; unseeded levels stay, seeded ones read 0.
    const Table sparse = Table::parse(R"({"qualt":-3,"emotn":"-3","all_study":{"9":"4.5"},"htest":[1]})");
    loaded.Init(&sparse);
    EXPECT_EQ(loaded.GetQualtPoint(), 0.0f);
    EXPECT_EQ(loaded.GetEmotnPoint(), -3.0f);
    EXPECT_EQ(loaded.GetTotalStudy(9), 4.5f);
    EXPECT_EQ(loaded.GetTotalStudy(1), 0.0f);
    EXPECT_EQ(loaded.HTestData().State(), HTestState::None);
    EXPECT_TRUE(loaded.LevelDict().empty());
}

} // namespace
