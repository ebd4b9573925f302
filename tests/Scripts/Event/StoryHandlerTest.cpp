/*
 * Follows a StoryAppear event through its popup. Only the player's press records the story, raises
 * the prestige and starts the cool-down that CanStory reports; an event whose story has no row
 * ends without any of these.
 */
#include "../SchoolLifeFixture.h"
#include "Scripts/Base/TextFormat.h"
#include "Scripts/Event/EventHandler.h"

namespace {

using Velmora::Conf::ConfManager;

class StoryHandlerTest : public SchoolLifeTest::StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        QuietSchool();
    }
};

TEST_F(StoryHandlerTest, ConfirmingAStoryRecordsItRaisesThePrestigeAndStartsTheCoolDown)
{
    // Brings the prestige up to date first, so that the rise measured below comes from the story
    // alone.
    School().CalcPrestige();
    const std::int32_t prestige = School().Prestige();
    Show("StoryAppear", {{"id", 1}});
    const auto& msg = *ConfManager::Instance().PopupMsgs.Get("StoryAppear");
    EXPECT_EQ(Text("PopupPanel/Dialog/Title"), msg.title);
    EXPECT_NE(Content().find(Velmora::Base::Format(msg.content, {ConfManager::Instance().StudentStorys.Get(1)->name})),
              std::string::npos)
        << Content();
    // Longer than the five seconds or so after which self-closing popups go, so this one must be
    // waiting for the press.
    driver.StepSeconds(6.0f);
    ASSERT_TRUE(Active("PopupPanel"));
    EXPECT_FALSE(Students().StoryData().IsExist(1)) << "nothing counts before the player confirms";
    EXPECT_TRUE(Students().CanStory());

    ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
    EXPECT_TRUE(Ended("StoryAppear"));
    EXPECT_TRUE(Students().StoryData().IsExist(1));
    EXPECT_GT(School().Prestige(), prestige);
    const int days = ConfManager::Instance().SchoolParam("StoryCDMin");
    // Runs one day short of the cool-down: for 3 days it passes 2, and the single call below
    // completes the third.
    for (int i = 1; i < days; ++i) Students().Dayhandle();
    EXPECT_FALSE(Students().CanStory()) << "the next story comes no earlier than the cool-down";
    Students().Dayhandle();
    EXPECT_TRUE(Students().CanStory());
}

TEST_F(StoryHandlerTest, AStoryWithoutItsRowEndsAtOnce)
{
    Post("StoryAppear", {{"id", 99}});
    EXPECT_TRUE(Ended("StoryAppear"));
    EXPECT_FALSE(Students().StoryData().IsExist(99));
    EXPECT_TRUE(Students().CanStory());
}

} // namespace
