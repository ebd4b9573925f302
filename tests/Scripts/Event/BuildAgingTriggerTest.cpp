/*
 * Checks that the BuildAging event is posted on a worked day only while some hardware is in the
 * Aging state, whether a test sets that state by hand or the daily hardware pass reaches it.
 */
#include "../SchoolLifeFixture.h"
#include "Scripts/Data/HardwareInfo.h"

namespace {

class BuildAgingTriggerTest : public SchoolLifeTest::StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        NewSchool();
        DrainEvents();
    }
};

TEST_F(BuildAgingTriggerTest, RemindsOnlyWhileSomethingIsAged)
{
    WorkOn("BuildAging", 2, 3, 10);
    EXPECT_TRUE(DrainEvents().empty());
    auto& hardware = School().HardwareInfo();
    hardware.GetHardware(3, 3)->SetState(Velmora::Data::HardwareState::Aging);
    WorkOn("BuildAging", 2, 3, 10);
    EXPECT_EQ(DrainEvents(), std::vector<std::string>{"BuildAging"});
}

// An item past its keep years ages on a day of the clock and is then reminded of.
TEST_F(BuildAgingTriggerTest, AnItemOutlivingItsYearsIsReminded)
{
    auto* item = School().HardwareInfo().GetHardware(1, 1);
    const int keep = item->LevelRow()->keep_year;
    stage->TimeManager().Init(item->Year() + keep, 3, 9);
    // The clock stands exactly keep_year years after the item's own year, so this pass turns it to
    // Aging; the trigger afterwards only finds the state.
    School().HardwareInfo().Dayhandle();
    ASSERT_EQ(item->State(), Velmora::Data::HardwareState::Aging);
    WorkOn("BuildAging", item->Year() + keep, 3, 10);
    EXPECT_EQ(DrainEvents(), std::vector<std::string>{"BuildAging"});
}

} // namespace
