#include <map>
#include <optional>

#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "Scripts/Data/EnrollInfo.h"
#include "Scripts/Data/HardwareInfo.h"
#include "Scripts/Data/SchoolInfo.h"

using namespace Velmora::Data;
using Velmora::Base::Table;

namespace {

// Fixture: "EnrollMin" 20, waves every 3 to 6 days, transfers every 10 to 20; at level 1 a charge of
// 1000 without advertising plans 100 students, 2000 plans 80.
class EnrollInfoTest : public ModelTest::ModelTestBase {
protected:
    SchoolInfo school{clock};
    EnrollInfo& enroll = school.EnrollInfo();

    void Campaign(std::int32_t charge, std::int32_t cost, float ratio)
    {
        enroll.StartEnroll(cost, charge, 50, ratio);
        enroll.StopEnroll();
    }
};

TEST_F(EnrollInfoTest, ACampaignRunsInWavesAndCountsItsBatches)
{
    enroll.Init();
    EXPECT_FALSE(enroll.EnrollState());
    EXPECT_TRUE(enroll.TransferState());
    school.IncreaseRepute(120);
    enroll.StartEnroll(10000, 2000, 120, 0.75f);
    EXPECT_TRUE(enroll.EnrollFlag());
    EXPECT_TRUE(enroll.EnrollState());
    EXPECT_EQ(enroll.SchoolRepute(), 120);

    random->draws = {5};
    enroll.EnrollStat(std::map<std::int32_t, std::int32_t>{{1, 10}, {2, 5}}, 1500, 15);
    EXPECT_EQ(random->asked.back(), (std::pair<std::int32_t, std::int32_t>{3, 7}));
    EXPECT_FALSE(enroll.EnrollState());
    clock.Days(4);
    EXPECT_FALSE(enroll.EnrollState());
    clock.NextDay();
    EXPECT_TRUE(enroll.EnrollState());
    enroll.EnrollStat(std::map<std::int32_t, std::int32_t>{{1, 3}}, 300, 3);
    EXPECT_EQ(enroll.EnrollCount(), 18);
    EXPECT_EQ(enroll.EnrollTimes(), 2);
    EXPECT_EQ(enroll.EnrollFee(), 1800);
    EXPECT_EQ(enroll.Students(), (std::map<std::int32_t, std::int32_t>{{1, 13}, {2, 5}}));
    EXPECT_EQ(enroll.EnrollRatio(), 1);

    enroll.StopEnroll();
    EXPECT_FALSE(enroll.EnrollFlag());
    EXPECT_FALSE(enroll.EnrollState());
    EXPECT_EQ(enroll.EnrollCount(), 0);
    EXPECT_EQ(enroll.EnrollCharge(), 2000);
    // Without a campaign a batch changes nothing, not even the countdown.
    enroll.EnrollStat(std::map<std::int32_t, std::int32_t>{{1, 3}}, 300, 3);
    EXPECT_EQ(enroll.EnrollTimes(), 0);
    EXPECT_FALSE(enroll.EnrollState());

    random->draws = {20};
    enroll.TransferStat();
    EXPECT_EQ(random->asked.back(), (std::pair<std::int32_t, std::int32_t>{10, 21}));
    EXPECT_FALSE(enroll.TransferState());
}

TEST_F(EnrollInfoTest, OnlyTheLastThreeCampaignsAreKeptWithTheLatestTerms)
{
    Campaign(1000, 0, 0.5f);
    Campaign(1000, 0, 0.6f);
    Campaign(1000, 0, 0.7f);
    school.IncreaseRepute(150);
    Campaign(2000, 10000, 0.8f);
    ASSERT_EQ(enroll.EnrollDatas().size(), 3u);
    const float ratios[] = {0.8f, 0.7f, 0.6f};
    for (std::int32_t key = 1; key <= 3; ++key) {
        const EnrollData& data = *enroll.GradeEnroll(key);
        EXPECT_FLOAT_EQ(data.RatioF(), ratios[key - 1]) << key;
        EXPECT_EQ(data.Charge(), 2000) << key;
        EXPECT_EQ(data.Spend(), 10000) << key;
        EXPECT_EQ(data.Repute(), 150) << key;
    }
    EXPECT_EQ(enroll.GradeEnroll(4), nullptr);
}

TEST_F(EnrollInfoTest, PlannedSizeIsTheRatioOfTheRecordsIntake)
{
    EXPECT_EQ(enroll.GradePlan(1), 0);
    // 100 x 90 % = 90; 100 x 10 % = 10 is below the minimum of 20.
    Campaign(1000, 0, 0.9f);
    EXPECT_EQ(enroll.GradePlan(1), 90);
    Campaign(1000, 0, 0.1f);
    EXPECT_EQ(enroll.GradePlan(1), 20);
    EXPECT_EQ(enroll.GradePlan(2), 90);
    Campaign(1000, 0, 1.0f);
    EXPECT_EQ(enroll.GradePlan(1), 100);
}

TEST_F(EnrollInfoTest, ARatioSavedInPercentReadsAsTheFraction)
{
    const Table record = {{"ratio", 90.0}, {"level", 1}};
    const Table saved = {{"ratio", "75"}, {"datas", {{"1", record}, {"2", {{"level", 1}}}}}};
    enroll.Init(&saved);
    EXPECT_FLOAT_EQ(enroll.GradeEnroll(1)->RatioF(), 0.9f);
    EXPECT_EQ(enroll.EnrollRatio(), 1);
    EXPECT_EQ(enroll.GradePlan(1), 90);
    // A record without its ratio is a full plan.
    EXPECT_FLOAT_EQ(enroll.GradeEnroll(2)->RatioF(), 1.0f);
    EXPECT_EQ(enroll.PackTable()["ratio"], 0.75f);
}

// A school's load reads its form twice (the save, then its own packed form), and every later
// save and load reads it again: a ratio that loads must read the same each time. A fraction of at
// most 1 is the game's, a percent of at most 100 an earlier build's; one below 0 reads as saved. A
// percent above 100 would be divided on every read.
TEST_F(EnrollInfoTest, ASavedRatioReadsTheSameOnEveryLoadOrRefusesTheSave)
{
    school.Init("青山中学", true);
    Campaign(1000, 0, 0.6f);
    enroll.StartEnroll(0, 1000, 50, 0.7f);
    const Table before = school.PackTable();
    struct Case {
        double saved;
        std::optional<float> read; // none: the save is refused
    };
    const Case cases[] = {{0.5, 0.5f},
                          {1, 1.0f},
                          {50, 0.5f},
                          {100, 1.0f},
                          {0, 0.0f},
                          {-1, -1.0f},
                          {-0.01, -0.01f},
                          {-150, -150.0f},
                          {100.5, std::nullopt},
                          {150, std::nullopt},
                          {2147483647, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        Table saved = before;
        saved["enroll"]["ratio"] = c.saved;
        saved["enroll"]["datas"]["1"]["ratio"] = c.saved;
        if (!c.read) {
            EXPECT_THROW(school.Init(&saved), Velmora::Base::ValueError);
            EXPECT_EQ(school.PackTable(), before);
            continue;
        }
        for (int load = 0; load < 3; ++load) {
            school.Init(&saved);
            EXPECT_EQ(enroll.PackTable()["ratio"].get<float>(), *c.read) << load;
            EXPECT_EQ(enroll.GradeEnroll(1)->RatioF(), *c.read) << load;
            saved = school.PackTable();
        }
        school.Init(&before);
    }
}

TEST_F(EnrollInfoTest, TargetSizeIsCutBackByTheSharedShortfall)
{
    EXPECT_EQ(enroll.GradeTarget(1, true), 0);
    school.HardwareInfo().Init();
    Campaign(1000, 0, 0.8f);
    // Two classrooms hold 100: no shortfall.
    EXPECT_EQ(enroll.GradeTarget(1, false), 80);
    school.HardwareInfo().DestroyHardware(1, 1);
    EXPECT_EQ(enroll.GradeTarget(1, false), 50);

    // A record below the minimum keeps the minimum and takes no share of the cut.
    Campaign(1000, 0, 0.1f);
    EXPECT_EQ(enroll.GradeTarget(1, false), 20);
    // Record 2 (80) bears the whole shortfall of 20 + 80 - 50; with the flag the campaign's size is
    // measured at today's repute (110 planned, so 88 against a total of 108).
    school.IncreaseRepute(150);
    EXPECT_EQ(enroll.GradeTarget(2, false), 30);
    EXPECT_EQ(enroll.GradeTarget(2, true), 30);
    enroll.StartEnroll(0, 1000, 10, 0.5f);
    EXPECT_EQ(enroll.GradeTarget(2, false), 20);
}

TEST_F(EnrollInfoTest, ACampaignSurvivesASave)
{
    school.IncreaseRepute(30);
    Campaign(1000, 0, 0.6f);
    enroll.StartEnroll(0, 2000, 90, 0.9f);
    enroll.EnrollStat(std::map<std::int32_t, std::int32_t>{{2, 7}}, 700, 7);
    enroll.TransferStat();
    const Table saved = enroll.PackTable();
    SchoolInfo other(clock);
    other.EnrollInfo().Init(&saved);
    EXPECT_EQ(other.EnrollInfo().PackTable(), saved);
    EXPECT_TRUE(other.EnrollInfo().EnrollFlag());

    // Without its snapshots a save takes the school's own level and repute.
    Table old = saved;
    old.erase("slevel");
    old.erase("srepute");
    other.EnrollInfo().Init(&old);
    EXPECT_EQ(other.EnrollInfo().SchoolLevel(), other.Level());
    EXPECT_EQ(other.EnrollInfo().SchoolRepute(), other.Repute());

    Table broken = saved;
    broken["datas"]["x"] = Table::object();
    EXPECT_THROW(other.EnrollInfo().Init(&broken), Velmora::Base::ValueError);
}

} // namespace
