#include "Scripts/Event/EnrollTrigger.h"
#include "../MainRoadFixture.h"
#include "Scripts/Base/HashCodeTool.h"
#include "Scripts/Data/EnrollInfo.h"
#include "Scripts/Data/SavedForm.h"
#include "Scripts/Data/StudentInfo.h"

namespace {

using MainRoadTest::ScriptedRandom;

class EnrollTriggerTest : public MainRoadTest::StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        NewSchool();
        DrainEvents();
        trigger = std::make_unique<Velmora::Event::EnrollTrigger>(School(), stage->EventManager());
        trigger->Start();
        EXPECT_EQ(DrainEvents(), std::vector<std::string>{"EnrollStart"});
        script = std::make_shared<ScriptedRandom>();
        scope.emplace(script);
    }
    void Plan(int count)
    {
        const int charge = Velmora::Conf::ConfManager::Instance().EnrollCharges.Get(1).front()->charge;
        School().EnrollInfo().StartEnroll(0, charge, count, 1.0f);
    }
    std::unique_ptr<Velmora::Event::EventInfo> Wave()
    {
        trigger->Work();
        return stage->EventManager().RemoveEvent();
    }
    std::unique_ptr<Velmora::Event::EnrollTrigger> trigger;
    std::shared_ptr<ScriptedRandom> script;
    std::optional<Engine::ScopedRandomSource> scope;
};

TEST_F(EnrollTriggerTest, AWaveDrawsAFifteenthToAFifthOfThePlan)
{
    Plan(100);
    script->values = {11};
    auto wave = Wave();
    ASSERT_TRUE(wave);
    EXPECT_EQ(script->asked.front(), std::make_pair(6, 20));
    EXPECT_EQ(wave->GetInt("count"), 11);
    // Every applicant drew 0, so every one is of the band's first level, paying its fee.
    const auto* band = trigger->GetRandom();
    ASSERT_TRUE(band);
    std::map<std::int32_t, std::int32_t> students;
    Velmora::Base::HashCodeTool::Decode(Velmora::Base::Find(wave->Args(), "info"), students);
    EXPECT_EQ(students, (std::map<std::int32_t, std::int32_t>{{band->levels.front(), 11}}));
    const int fee = Velmora::Conf::ConfManager::Instance().SchoolLevels.Get(1)->choose_fees.Get(band->levels.front());
    EXPECT_EQ(wave->GetInt("fees"), 11 * fee);
    EXPECT_EQ(script->asked[1], std::make_pair(0, band->total_weight));

    // With the band of ratio 1 moved off it (the tables load afresh for each test), no band holds
    // the ratio and the applicants are drawn from the first band of the campaign's charge.
    const auto& bands = Velmora::Conf::ConfManager::Instance().EnrollRandoms.Get(11);
    ASSERT_EQ(bands[1].get(), band);
    const_cast<Velmora::Conf::EnrollRandom&>(*bands[1]).down_ratio = 2;
    ASSERT_NE(bands[0]->total_weight, band->total_weight);
    script->asked.clear();
    ASSERT_TRUE(Wave());
    EXPECT_EQ(script->asked[1], std::make_pair(0, bands[0]->total_weight));
}

TEST_F(EnrollTriggerTest, WavesNeverPassThePlanAndTheLastTakesTheRest)
{
    auto& enroll = School().EnrollInfo();
    Plan(100);
    script->values = {0, 19}; // the next wave's countdown at once, then the wave's size
    enroll.EnrollStat({{1, 95}}, 0, 95);
    auto cut = Wave();
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->GetInt("count"), 5);

    Plan(100);
    const int waves = Velmora::Conf::ConfManager::Instance().SchoolParam("EnrollCount") - 1;
    script->values.assign(static_cast<std::size_t>(waves), 0);
    for (int i = 0; i < waves; ++i) enroll.EnrollStat({{1, 1}}, 0, 1);
    script->values = {6};
    auto last = Wave();
    ASSERT_TRUE(last);
    EXPECT_EQ(last->GetInt("count"), 100 - enroll.EnrollCount());

    Plan(4); // both bounds 0: no wave
    EXPECT_FALSE(Wave());
}

// A saved plan may be near the 32-bit top; a wave never draws more applicants than the incoming
// class can still take.
TEST_F(EnrollTriggerTest, AWaveIsNoLargerThanTheRoomTheIncomingClassHasLeft)
{
    const int most = Velmora::Data::SavedForm::kMaxCount;
    struct Row {
        int plan;
        int seated; // already in the incoming class
        int wave;   // 0: none posted
    };
    const Row rows[] = {{3'000'000, 0, most},
                        {std::numeric_limits<std::int32_t>::max(), 0, most},
                        {3'000'000, most - 10, 10},
                        {3'000'000, most, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.plan) + " with " + std::to_string(row.seated) + " seated");
        Students().EnterEnroll();
        if (row.seated > 0) {
            ASSERT_TRUE(Students().AppendStudent(0, 1, Velmora::Data::StudentSkill::None, row.seated));
        }
        Plan(row.plan);
        script->asked.clear();
        auto wave = Wave();
        ASSERT_EQ(wave != nullptr, row.wave > 0);
        const std::size_t draws = script->asked.size();
        if (!wave) continue;
        EXPECT_EQ(wave->GetInt("count"), row.wave);
        EXPECT_EQ(draws, static_cast<std::size_t>(row.wave) + 1) << "the wave's size, then one per applicant";
    }
}

TEST_F(EnrollTriggerTest, NoCampaignNoWave)
{
    EXPECT_FALSE(Wave());
    trigger->Stop();
    EXPECT_EQ(DrainEvents(), std::vector<std::string>{"EnrollStop"});
}

} // namespace
