#include "Scripts/Event/EnrollTrigger.h"
#include "../MainRoadFixture.h"
#include "Scripts/Base/HashCodeTool.h"
#include "Scripts/Data/EnrollInfo.h"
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

TEST_F(EnrollTriggerTest, NoCampaignNoWave)
{
    EXPECT_FALSE(Wave());
    trigger->Stop();
    EXPECT_EQ(DrainEvents(), std::vector<std::string>{"EnrollStop"});
}

} // namespace
