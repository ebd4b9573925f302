/*
 * Shows the reminder for an aged building item and checks when its event ends. Answering "later"
 * ends it at once, while opening the detail screen keeps it current, with the clock stopped, until
 * that screen closes. SetUp ages one item and opens the popup, so each test begins at the choice
 * between the two buttons.
 */
#include "../SchoolLifeFixture.h"
#include "Scripts/Data/HardwareInfo.h"

namespace {

using Velmora::Data::HardwareState;

class BuildAgingHandlerTest : public SchoolLifeTest::StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        NewSchool();
        DrainEvents();
        // Done after the queue is emptied and before the popup opens, so the reminder finds an
        // aged item.
        Aged()->SetState(HardwareState::Aging);
        Show("BuildAging");
    }
    Velmora::Data::HardwareData* Aged() { return School().HardwareInfo().GetHardware(2, 2); }
    // Non-null as long as the event manager still has an event in hand.
    bool Current() { return stage->EventManager().HandleEvent() != nullptr; }
    int Today() { return School().TimeManager().CurrentDay(); }
};

TEST_F(BuildAgingHandlerTest, LaterEndsTheEvent)
{
    const auto& row = *Velmora::Conf::ConfManager::Instance().PopupMsgs.Get("BuildAging");
    EXPECT_EQ(Text("PopupPanel/Dialog/Title"), row.title);
    EXPECT_NE(Content().find(row.content), std::string::npos) << Content();
    EXPECT_EQ(Text("PopupPanel/Dialog/Left/Label"), row.left);
    EXPECT_EQ(Text("PopupPanel/Dialog/Right/Label"), row.right);
    EXPECT_FALSE(Active("PopupPanel/Dialog/Middle"));
    // Reaching the six-second limit means the popup was still open when waiting stopped.
    EXPECT_GE(WaitClosed(6.0f), 6.0f) << "the reminder never closes by itself";
    ASSERT_TRUE(Click("PopupPanel/Dialog/Left"));
    EXPECT_FALSE(Active("PopupPanel"));
    EXPECT_FALSE(Current());
    EXPECT_EQ(Aged()->State(), HardwareState::Aging);
}

TEST_F(BuildAgingHandlerTest, TheDetailScreenHoldsTheEventUntilItCloses)
{
    ASSERT_TRUE(Click("PopupPanel/Dialog/Right"));
    ASSERT_TRUE(Active("HdetailPanel"));
    // Taken after the screen opens, to compare with the day once a second has been played.
    const int day = Today();
    driver.StepSeconds(1.0f);
    EXPECT_TRUE(Active("PopupPanel")) << "the popup waits behind the screen";
    EXPECT_TRUE(Current());
    EXPECT_EQ(Today(), day) << "the clock stands still";

    // Closing without renewing ends the event as "later" does; the item stays aged.
    ASSERT_TRUE(Click("HdetailPanel/Body/CloseButton"));
    EXPECT_FALSE(Active("PopupPanel"));
    EXPECT_FALSE(Current());
    EXPECT_EQ(Aged()->State(), HardwareState::Aging);
    DrainEvents();
    // The item is still aged, so the trigger must raise the reminder again; ending the event did
    // not silence it.
    WorkOn("BuildAging", 3, 4, 10);
    EXPECT_EQ(DrainEvents(), std::vector<std::string>{"BuildAging"});
}

TEST_F(BuildAgingHandlerTest, RenewingOnTheScreenThenClosingEndsTheEvent)
{
    // Far more than enough, so the renewal cannot be refused for lack of money.
    SetMoney(100'000'000);
    ASSERT_TRUE(Click("PopupPanel/Dialog/Right"));
    ASSERT_TRUE(Click("HdetailPanel/Body/RenewButton"));
    ASSERT_TRUE(Click("HdetailPanel/Prompt/Dialog/Right"));
    // The renewal takes effect on confirmation, before the screen is closed and the event ends.
    EXPECT_EQ(Aged()->State(), HardwareState::Renew);
    ASSERT_TRUE(Click("HdetailPanel/Body/CloseButton"));
    EXPECT_FALSE(Current());
}

} // namespace
