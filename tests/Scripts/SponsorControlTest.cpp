/*
 * Tests the sponsor panel, which pays out as it opens and holds the game clock while it is shown.
 * Open() shows it with a callback that records the stage state at closing time, which makes the
 * order of callback and state change visible. The tests cover a first and a repeated opening, an
 * opening during a pause and a school level that has no sponsor.
 */
#include "Scripts/SponsorControl.h"
#include "FinanceFixture.h"
#include "Scripts/Base/CommonTool.h"
#include "Scripts/Base/TextFormat.h"
#include "Scripts/Data/ActivityInfo.h"
#include "Scripts/GameControl.h"

namespace {

class SponsorControlTest : public FinanceTest::StageTest {
protected:
    SponsorControl& Sponsor() { return *stage->SponsorPanel->GetComponent<SponsorControl>(); }
    const Velmora::Conf::SchoolSponsor& Top()
    {
        // Needs an entry at the top level for the school's current level, so it must not be called
        // once that level's list has been emptied.
        return *Conf().SchoolSponsors.Get(School().Level()).Get(SponsorControl::TopLevel);
    }
    void Open()
    {
        Sponsor().Show([this] { states.push_back(stage->State()); });
        ASSERT_TRUE(Active("SponsorPanel"));
    }
    std::vector<StageState> states;
};

TEST_F(SponsorControlTest, FirstOpeningGrantsOnceAndHoldsTheClockUntilClosed)
{
    ASSERT_EQ(stage->State(), StageState::Work);
    // Read before Open(), because showing the panel is what pays the money, not a button on it.
    const std::int64_t money = School().Money();
    Open();
    EXPECT_EQ(stage->State(), StageState::Special);
    EXPECT_EQ(School().Money(), money + Top().money);
    EXPECT_TRUE(School().ActivityInfo().SponsorFlag());
    EXPECT_EQ(Text("SponsorPanel/Body/ContentText"),
              Velmora::Base::Format(
                  Top().prompt, {GameControl::FallbackSponsor, Velmora::Base::CommonTool::ValueToCStr(Top().money)}));
    const std::int32_t day = stage->TimeManager().CurrentDay();
    driver.StepSeconds(0.5f);
    EXPECT_EQ(stage->TimeManager().CurrentDay(), day) << "no day passes while the panel is open";

    ASSERT_TRUE(Click("SponsorPanel/Body/ButtonPanel1/CloseButton"));
    EXPECT_EQ(states, std::vector<StageState>{StageState::Special}) << "the callback runs before the state is restored";
    EXPECT_EQ(stage->State(), StageState::Work);
    EXPECT_FALSE(Active("SponsorPanel"));

    // The flag set by the first opening makes this one show the refusal text, and the money stays
    // one grant above the starting sum.
    Open();
    EXPECT_EQ(Text("SponsorPanel/Body/ContentText"), Conf().PromptKey("DisableSponsor"));
    EXPECT_EQ(School().Money(), money + Top().money) << "one sponsorship a month";
}

TEST_F(SponsorControlTest, OpenedDuringThePauseLeavesThePause)
{
    // A stage that is already paused is not switched to Special, so closing the panel must leave
    // it paused instead of setting it to work.
    stage->SetState(StageState::Pause);
    Open();
    EXPECT_EQ(stage->State(), StageState::Pause);
    ASSERT_TRUE(Click("SponsorPanel/Body/ButtonPanel1/CloseButton"));
    EXPECT_EQ(stage->State(), StageState::Pause);
}

TEST_F(SponsorControlTest, LevelWithoutATopSponsorGivesNothingAndCanStillBeClosed)
{
    // Empties the list in the shared configuration itself, keeping the level's entry but leaving
    // no sponsor in it.
    Velmora::Conf::ConfManager::Instance().SchoolSponsors.find(School().Level())->clear();
    const std::int64_t money = School().Money();
    Open();
    EXPECT_TRUE(Active("SponsorPanel/Body/PromptText"));
    EXPECT_EQ(Text("SponsorPanel/Body/PromptText"), Conf().PromptKey("SponsorError2"));
    EXPECT_EQ(School().Money(), money);
    // An opening that pays nothing leaves the flag unset, so it does not use up the month's
    // sponsorship.
    EXPECT_FALSE(School().ActivityInfo().SponsorFlag());
    ASSERT_TRUE(Click("SponsorPanel/Body/ButtonPanel1/CloseButton"));
    EXPECT_EQ(stage->State(), StageState::Work);
}

} // namespace
