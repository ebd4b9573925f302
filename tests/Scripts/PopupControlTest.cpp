/*
 * Checks the stage's popup dialog: its body text, its buttons, its countdown line, and that a
 * press and the timed close exclude each other. SetUp switches the panel on by hand, so the first
 * four tests fill PopupControl directly without posting an event. The last test posts a LevelUp
 * event instead and reads from the journal what its handler was told. Game time passes only
 * through Step, and results are read through the driver.
 */
#include "StageFixture.h"

namespace StageTest {
namespace {

class PopupControlTest : public StageTestBase {
protected:
    void SetUp() override
    {
        StageTestBase::SetUp();
        stage = &RunningStage();
        stage->EventManager().Reset();
        popup = stage->PopupPanel->GetComponent<PopupControl>();
        stage->PopupPanel->SetActive(true);
    }

    std::string CloseLine() const { return driver.TextOf("Stage/PopupPanel/Dialog/Close"); }

    StageManager* stage = nullptr;
    PopupControl* popup = nullptr;
};

TEST_F(PopupControlTest, TheBodyAddressesThePrincipal)
{
    // Empty content still leaves the address line and the indent of two full-width spaces.
    popup->SetContent("");
    EXPECT_EQ(driver.TextOf("Stage/PopupPanel/Dialog/Content"), "校长大人:\n\u3000\u3000");
    popup->SetContent("本月账单");
    EXPECT_EQ(driver.TextOf("Stage/PopupPanel/Dialog/Content"), "校长大人:\n\u3000\u3000本月账单");
}

TEST_F(PopupControlTest, ButtonsAreChosenByValueAndActionsAccumulate)
{
    int first = 0, second = 0, left = 0;
    // The value 5 ends up on the middle button: Right stays hidden, and one click on Middle runs
    // both actions. The label is replaced by the later call, while the actions add up.
    popup->SetButton(static_cast<PopupButton>(5), "甲", [&] { ++first; });
    popup->SetButton(PopupButton::Middle, "乙", [&] { ++second; });
    popup->SetButton(PopupButton::Left, "否", [&] { ++left; });
    EXPECT_FALSE(driver.IsActive("Stage/PopupPanel/Dialog/Right"));
    EXPECT_EQ(driver.TextOf("Stage/PopupPanel/Dialog/Middle/Label"), "乙");
    ASSERT_TRUE(driver.Click(MiddleButton));
    EXPECT_EQ(first + second, 2);
    EXPECT_EQ(left, 0);

    popup->SetPrompt("资金不足");
    EXPECT_TRUE(driver.IsActive("Stage/PopupPanel/Dialog/Prompt"));
    popup->ResetButton();
    for (const char* node : {"Left", "Middle", "Right", "Prompt", "Close"})
        EXPECT_FALSE(driver.IsActive(std::string("Stage/PopupPanel/Dialog/") + node)) << node;
    popup->SetButton(PopupButton::Middle, "丙", [] {});
    ASSERT_TRUE(driver.Click(MiddleButton));
    // The third button has an empty action, so the sum stays at 2. It would be 4 if the reset had
    // kept the earlier two.
    EXPECT_EQ(first + second, 2) << "the reset removed the earlier actions";
}

TEST_F(PopupControlTest, TheCountdownShowsTheSecondsLeftThenRunsItsAction)
{
    int closed = 0;
    popup->SetClose([&] { ++closed; }, 5);
    std::vector<std::string> lines{CloseLine()};
    // The line is read once at the start and after each second. Steps one to four show 4 down to
    // 1, and the fifth hides the line and runs the action, so the active check keeps a sixth entry
    // out.
    for (int i = 0; i < 5; ++i) {
        Step(1.0f);
        if (driver.IsActive("Stage/PopupPanel/Dialog/Close")) lines.push_back(CloseLine());
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"5秒后自动关闭", "4秒后自动关闭", "3秒后自动关闭", "2秒后自动关闭",
                                               "1秒后自动关闭"}));
    EXPECT_EQ(closed, 1);
    // Another full countdown passes to show that the action does not run again.
    Step(5.0f);
    EXPECT_EQ(closed, 1);
}

// A press and the automatic close never both apply, whether or not the action ends the event.
TEST_F(PopupControlTest, APressAndTheAutomaticCloseExcludeEachOther)
{
    int pressed = 0, closed = 0;
    popup->SetButton(PopupButton::Middle, "好", [&] { ++pressed; });
    popup->SetClose([&] { ++closed; }, 5);
    Step(2.0f);
    ASSERT_TRUE(driver.Click(MiddleButton));
    EXPECT_FALSE(driver.IsActive("Stage/PopupPanel/Dialog/Close"));
    // With the 2 seconds before the press this makes 10, well past the 5 of the countdown, so a
    // close that was still pending would have run.
    for (int i = 0; i < 8; ++i) Step(1.0f);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(closed, 0);

    // Clears the first round's actions, because SetButton would add to them and one press would
    // then count twice.
    popup->ResetButton();
    popup->SetButton(PopupButton::Middle, "好", [&] { ++pressed; });
    popup->SetClose([&] { ++closed; }, 5);
    for (int i = 0; i < 6; ++i) Step(1.0f);
    EXPECT_EQ(closed, 1);
    // The other order: once the countdown has run out, the button no longer takes a click, and
    // pressed keeps the 1 from the first round.
    EXPECT_FALSE(driver.Click(MiddleButton));
    EXPECT_EQ(pressed, 1);
}

TEST_F(PopupControlTest, AnAutomaticallyClosingEventEndsOnceWhenPressed)
{
    AddHandler(*stage, "LevelUp", {Fault::None, true});
    // SetUp switched the panel on, so it is switched off here and the event has to show it.
    stage->PopupPanel->SetActive(false);
    Post(*stage, "LevelUp");
    Step(0.1f);
    EXPECT_EQ(CloseLine(), "5秒后自动关闭");
    ASSERT_TRUE(driver.Click(MiddleButton));
    // Seven seconds outlast the countdown of 5, so a second ending would appear in the journal as
    // another click entry.
    for (int i = 0; i < 7; ++i) Step(1.0f);
    EXPECT_EQ(journal, (Journal{"show:LevelUp", "click:LevelUp"}));
    EXPECT_EQ(stage->State(), StageState::Work);

    Post(*stage, "LevelUp");
    Step(0.1f);
    for (int i = 0; i < 6; ++i) Step(1.0f);
    // The second event adds its own show entry, so a click entry at the end means that the timed
    // close reached the handler as a press does.
    EXPECT_EQ(journal.back(), "click:LevelUp") << "closed by itself";
    EXPECT_FALSE(driver.IsActive(Popup));
    EXPECT_EQ(stage->State(), StageState::Work);
}

} // namespace
} // namespace StageTest
