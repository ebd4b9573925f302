/*
 * Checks the methods of ConfManager that compute or draw something from the loaded tables. The
 * draw tests load a set and then install a Scripted source, which supplies the random numbers in
 * order and records each range asked for, so both the result and the way it was drawn are fixed.
 * The lookup tests write small tables with overlapping or unordered rows, where the choice between
 * several matching rows becomes visible. The last test combines several such choices into one
 * enrolment count.
 */
#include <gtest/gtest.h>

#include "ConfFixture.h"
#include "ScriptedRandom.h"

using namespace Velmora::Conf;
using ConfTest::LoadMini;
using ConfTest::Scripted;

namespace {
using Calls = std::vector<std::pair<int, int>>;
}

// The upper bound is excluded, so Random(0, 1) can only give 0. An empty range such as (5, 5)
// gives its lower bound.
TEST(ConfDraws, RandomIsHalfOpenOnTheEngineSource)
{
    EXPECT_EQ(ConfManager::Random(5, 5), 5);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(ConfManager::Random(0, 1), 0);

    const Scripted s({4});
    EXPECT_EQ(ConfManager::Random(3, 9), 4);
    // The bounds reach the source unchanged, so a source must itself treat the upper one as
    // excluded.
    EXPECT_EQ(s.source->calls, (Calls{{3, 9}}));
}

TEST(ConfDraws, TeacherAgeIsInclusiveOfMaxAge)
{
    const auto conf = LoadMini();
    const Scripted s({33});
    // The table's ages include the maximum but Random excludes its upper bound, so the method has
    // to ask for 40 + 1. Without the added 1 nobody would ever be 40.
    EXPECT_EQ(conf->RandomTeacherAge(2), 33);
    // Level 2 of the mini set: ages 27 to 40.
    EXPECT_EQ(s.source->calls, (Calls{{27, 41}}));
}

// A list of n entries is mixed by n swaps, each with two draws from 0 up to but not including n,
// so three entries consume six answers. The order of the draws matters to anything that replays a
// fixed sequence.
TEST(ConfDraws, GradeAndSubjectListsAreMixedByDrawnSwaps)
{
    const auto conf = LoadMini({{"teach_subject", R"([
        {"id": 5, "name": "a", "tea_ratio": 1, "stu_ratio": 1, "weight": 1, "must": 0, "less_count": 0, "teach_max": 1, "study_max": 1},
        {"id": 3, "name": "b", "tea_ratio": 1, "stu_ratio": 1, "weight": 1, "must": 0, "less_count": 0, "teach_max": 1, "study_max": 1},
        {"id": 9, "name": "c", "tea_ratio": 1, "stu_ratio": 1, "weight": 1, "must": 0, "less_count": 0, "teach_max": 1, "study_max": 1}])"}});
    {
        // Grades 1, 2, 3: swap(0,1) -> 2 1 3, swap(2,0) -> 3 1 2, swap(1,1) -> 3 1 2.
        const Scripted s({0, 1, 2, 0, 1, 1});
        EXPECT_EQ(conf->RandomGradeList(), (std::vector<int>{3, 1, 2}));
        EXPECT_EQ(s.source->calls, (Calls{{0, 3}, {0, 3}, {0, 3}, {0, 3}, {0, 3}, {0, 3}}));
    }
    {
        // Subjects in map order 5, 3, 9: swap(2,0) -> 9 3 5, swap(0,1) -> 3 9 5, swap(1,1).
        const Scripted s({2, 0, 0, 1, 1, 1});
        EXPECT_EQ(conf->RandomSubjectList(), (std::vector<int>{3, 9, 5}));
    }
}

TEST(ConfDraws, GradeListOfZeroAndOneGrades)
{
    {
        const auto conf = LoadMini({{"student_grade", "[]"}});
        // With no answers scripted, a single draw would throw, so an empty list must return
        // without asking.
        const Scripted s({});
        EXPECT_TRUE(conf->RandomGradeList().empty());
        EXPECT_TRUE(s.source->calls.empty());
    }
    const auto conf = LoadMini(
        {{"student_grade", R"([{"grade": 2, "name": "x", "press_point": 0, "start_day": 0, "total_day": 1}])"}});
    const Scripted s({0, 0});
    // One grade still costs two draws for a swap with itself. Skipping them would shift the
    // answers of later draws.
    EXPECT_EQ(conf->RandomGradeList(), (std::vector<int>{2}));
    EXPECT_EQ(s.source->calls, (Calls{{0, 1}, {0, 1}}));
}

TEST(ConfLookups, SchoolLevelIsTheHighestLevelReached)
{
    auto row = [](int level, int limit) {
        return R"({"level": )" + std::to_string(level) + R"(, "name": "L)" + std::to_string(level) +
               R"(", "prestige_limit": )" + std::to_string(limit) +
               R"(, "fixed_sponsor": 0, "seek_money": 0, "public_cost": 0, "share_add": 0, "organ": "o",
                  "loan_money": 0, "loan_repute": 0, "name_repute": 0, "student_level": [], "choose_fee": [], "charge_radio": []})";
    };
    // Out of order on purpose: the highest qualifying level wins, not the last row.
    const auto conf = LoadMini({{"school_level", "[" + row(3, 300) + "," + row(1, 0) + "," + row(2, 100) + "]"}});
    struct Case {
        int prestige;
        int level;
    } cases[] = {{-1, 0}, {0, 1}, {99, 1}, {150, 2}, {300, 3}, {100000, 3}};
    // A prestige below the lowest limit finds no level and returns null, which is shown as 0 here.
    for (const auto& c : cases) {
        const SchoolLevel* found = conf->GetSchoolLevel(c.prestige);
        EXPECT_EQ(found ? found->level : 0, c.level) << c.prestige;
    }
}

TEST(ConfLookups, BandsAndThePlannedIntake)
{
    auto repute = [](int level, int down, int up, int add) {
        return R"({"level": )" + std::to_string(level) + R"(, "name": "r", "down_repute": )" + std::to_string(down) +
               R"(, "up_repute": )" + std::to_string(up) + R"(, "enroll_add": )" + std::to_string(add) +
               R"(, "prestige": 0, "score": 0, "spread_limit": 0, "money_point": 0})";
    };
    const auto conf = LoadMini({
        // Overlapping on purpose: 50 to 100 lies in both bands.
        {"school_repute", "[" + repute(1, 0, 100, 0) + "," + repute(2, 50, 200, 50) + "]"},
        {"enroll_charge", R"([{"id": 1, "school_level": 1, "charge": 100, "count": 55},
                              {"id": 2, "school_level": 1, "charge": 200, "count": 10},
                              {"id": 3, "school_level": 1, "charge": 300, "count": 1000}])"},
        {"enroll_spend", R"([{"school_level": 1, "spend": 0, "add_ratio": 10},
                             {"school_level": 1, "spend": 5, "add_ratio": -10}])"},
        {"organise_feel", R"([{"level": 1, "name": "a", "down_feel": 0, "up_feel": 50, "bonus_add": 0},
                              {"level": 2, "name": "b", "down_feel": 40, "up_feel": 100, "bonus_add": 5}])"},
    });
    // 70 lies in both bands and the later one wins, so the level is 2. GetSchoolReputeL gives the
    // level number alone, with 0 where GetSchoolRepute returns null.
    EXPECT_EQ(conf->GetSchoolRepute(70)->level, 2);
    EXPECT_EQ(conf->GetSchoolReputeL(20), 1);
    EXPECT_EQ(conf->GetSchoolReputeL(500), 0);
    EXPECT_EQ(conf->GetSchoolRepute(-1), nullptr);
    EXPECT_EQ(conf->GetOrganiseFeel(45)->level, 2);
    EXPECT_EQ(conf->GetOrganiseFeel(101), nullptr);
    // The student and teacher bands are not replaced above, so these two values rest on the mini
    // set.
    EXPECT_EQ(conf->GetStudentFeel(50)->level, 2);
    EXPECT_EQ(conf->GetTeacherFeel(-100001), nullptr);

    struct Case {
        int charge, spend, repute, count;
        const char* why;
    } cases[] = {
        {50, 0, -5, 60, "every charge above: the first row; 55 + 550 / 100"},
        {100, 5, -5, 50, "55 - 550 / 100 truncates toward zero"},
        {250, 0, -5, 20, "the highest charge below; 11 is raised to EnrollMin"},
        {300, 0, 70, 1100, "exact charge; the FIRST repute band adds 0"},
        {300, 3, 150, 1600, "spend between rows takes the lower; band 2 adds 50"},
    };
    // The two percentages are added before they are applied: in the last case 10 + 50 = 60, so
    // 1000 + 60000 / 100 = 1600. A repute of -5 is in no band and adds nothing. At 70 this method
    // takes the first band, while GetSchoolRepute takes the last.
    for (const auto& c : cases) EXPECT_EQ(conf->CalcEnrollCount(1, c.charge, c.spend, c.repute), c.count) << c.why;
}
