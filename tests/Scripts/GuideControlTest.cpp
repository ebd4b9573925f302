/*
 * Tests the guide dialog, which types out one message per step and closes with a callback when the
 * next step has no message. The first fixture builds a bare dialog and fills the shared
 * ConfManager table by hand through Rows(), which has to come before Show(). Seconds() then drives
 * the typing, and OnButtonClick() either completes a message or moves on. The last test clicks
 * through the shipped guide on the real stage instead.
 */
#include "Scripts/GuideControl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Application.h"
#include "Engine/GameObject.h"
#include "Engine/Sdl/Backend.h"
#include "Engine/TestDriver.h"
#include "Engine/Text.h"
#include "GameControlFixture.h"
#include "RenderShot.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/GameControl.h"
#include "Scripts/StageEntry.h"

namespace {

using Velmora::Conf::ConfManager;
using Velmora::Conf::GuideMsg;

class GuideControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The messages live in a singleton, so both the world and the tables are reset before and
        // after each test; rows left over would lengthen the next test's guide.
        Engine::Application::Reset();
        ConfManager::Reset();
        Engine::GameObject* root = Engine::GameObject::Create("Guide");
        text = Engine::GameObject::Create("Talk", root)->AddComponent<Engine::Text>();
        guide = root->AddComponent<GuideControl>();
        guide->TalkText = text;
    }
    void TearDown() override
    {
        Engine::Application::Reset();
        ConfManager::Reset();
    }
    static void Rows(const std::vector<std::pair<int, std::string>>& rows)
    {
        // Rows are stored under their step number, not their position, which lets a test leave a
        // gap.
        for (const auto& [step, msg] : rows)
            ConfManager::Instance().GuideMsgs.set(
                step, std::make_shared<const GuideMsg>(Velmora::Base::Table{{"step", step}, {"msg", msg}}));
    }
    void Show()
    {
        // Counts the calls instead of setting a flag, so a callback that came twice would show.
        guide->Show([this] { ++closed; });
    }
    static void Seconds(float s)
    {
        // The float sum may round to one frame more or less, so the tests leave a margin around
        // the times they check.
        for (float t = 0; t < s; t += 0.01f) Engine::Application::Step(0.01f);
    }

    Engine::Text* text = nullptr;
    GuideControl* guide = nullptr;
    int closed = 0;
};

TEST_F(GuideControlTest, StepsRunUntilTheFirstGap)
{
    Rows({{1, "一"}, {2, "二"}, {4, "四"}});
    Show();
    Seconds(0.2f);
    EXPECT_EQ(text->text(), "一");
    guide->OnButtonClick();
    Seconds(0.2f);
    EXPECT_EQ(text->text(), "二");
    EXPECT_EQ(closed, 0);
    // Step 3 has no row, so this click closes the guide and step 4 is never shown.
    guide->OnButtonClick();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(guide->gameObject()->activeSelf());
}

TEST_F(GuideControlTest, EmptyTableClosesAtOnce)
{
    Show();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(guide->gameObject()->activeSelf());
}

TEST_F(GuideControlTest, TypingTakesItsTimeAndAClickCompletesIt)
{
    const std::string forty = std::string(40, 'a');
    Rows({{1, forty}, {2, ""}, {3, "末"}});
    Show();
    Seconds(1.0f);
    EXPECT_TRUE(guide->Typing());
    // At 40 characters in two seconds about 20 are typed after one second; the bounds of 15 and 25
    // leave room for frame rounding.
    EXPECT_GT(text->text().size(), 15u);
    EXPECT_LT(text->text().size(), 25u);
    guide->OnButtonClick();
    EXPECT_EQ(text->text(), forty);
    EXPECT_FALSE(guide->Typing());
    // Time goes on after the click to show that no leftover typing cuts the completed text short
    // again.
    Seconds(0.5f);
    EXPECT_EQ(text->text(), forty);
    // An empty message is complete at once; the next click moves on.
    guide->OnButtonClick();
    EXPECT_EQ(guide->Step(), 2);
    EXPECT_FALSE(guide->Typing());
    guide->OnButtonClick();
    EXPECT_EQ(guide->Step(), 3);
    Seconds(0.2f);
    EXPECT_EQ(text->text(), "末");
    EXPECT_EQ(closed, 0);
}

TEST_F(GuideControlTest, FortyCharactersTakeTwoSeconds)
{
    Rows({{1, std::string(40, 'b')}});
    Show();
    Seconds(1.9f);
    EXPECT_TRUE(guide->Typing());
    Seconds(0.2f);
    EXPECT_FALSE(guide->Typing());
    EXPECT_EQ(text->text().size(), 40u);
}

// The shipped guide of a new school over the real stage, each step typed out and drawn beside the
// top bar it speaks of, whose money is still 0: the money comes when the guide completes.
using ShippedGuideTest = ShellTest::ShellSceneTest;

TEST_F(ShippedGuideTest, EveryStepDrawsBesideTheTopBar)
{
    ASSERT_NO_FATAL_FAILURE(BootToTitle());
    GameControl::Instance->Create(1);
    ASSERT_TRUE(StageEntry::Join("青山三四高中", false));
    Engine::Sdl::Backend::Start({.audio = false});
    Engine::TestDriver driver;
    const std::string guide = "Canvas/StagePanel/GuideForm";
    int steps = 0;
    // Each step takes two clicks, one to complete the typing and one to move on. The limit of 20
    // ends the loop should the guide never close.
    while (driver.IsActive(guide) && steps < 20) {
        ASSERT_TRUE(driver.Click(guide + "/Click")) << driver.refusal(); // the whole message at once
        RenderShot::Shoot("guide", "step" + std::to_string(++steps), {"StagePanel/GuideForm", "StagePanel/TopBar"});
        EXPECT_EQ(driver.TextOf("Canvas/StagePanel/TopBar/Money"), "0");
        ASSERT_TRUE(driver.Click(guide + "/Click")) << driver.refusal();
    }
    // Equal counts also show that the shipped steps have no gap, since a gap would close the guide
    // early.
    EXPECT_EQ(steps, static_cast<int>(ConfManager::Instance().GuideMsgs.size()));
    EXPECT_NE(driver.TextOf("Canvas/StagePanel/TopBar/Money"), "0");
}

} // namespace
