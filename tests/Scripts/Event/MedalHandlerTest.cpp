/*
 * Tests the medal popup: the medal named by the event's id is shown, and only a press on Middle
 * records it and raises the school's prestige. An id without a row ends the event with nothing
 * recorded.
 */
#include "../SchoolLifeFixture.h"
#include "Scripts/Base/TextFormat.h"
#include "Scripts/Event/EventHandler.h"

namespace {

using Velmora::Conf::ConfManager;

class MedalHandlerTest : public SchoolLifeTest::StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        QuietSchool();
    }
};

TEST_F(MedalHandlerTest, ConfirmingAMedalRecordsItAndRaisesThePrestige)
{
    // Brings the stored prestige up to date first, so that the rise measured at the end comes from
    // the medal.
    School().CalcPrestige();
    const std::int32_t prestige = School().Prestige();
    Show("MedalIssue", {{"id", 1}});
    const auto& msg = *ConfManager::Instance().PopupMsgs.Get("MedalIssue");
    EXPECT_EQ(Text("PopupPanel/Dialog/Title"), msg.title);
    EXPECT_NE(Content().find(Velmora::Base::Format(msg.content, {ConfManager::Instance().StudentMedals.Get(1)->name})),
              std::string::npos)
        << Content();
    EXPECT_FALSE(Active("PopupPanel/Dialog/Left")) << "a medal cannot be refused";
    // Six seconds would outlast a five-second countdown; this popup must wait for the press.
    driver.StepSeconds(6.0f);
    ASSERT_TRUE(Active("PopupPanel"));
    EXPECT_EQ(Students().MedalData().GetCount(1), 0) << "nothing counts before the player confirms";

    ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
    EXPECT_TRUE(Ended("MedalIssue"));
    EXPECT_EQ(Students().MedalData().GetCount(1), 1);
    EXPECT_GT(School().Prestige(), prestige);
}

TEST_F(MedalHandlerTest, AMedalWithoutItsRowEndsAtOnce)
{
    Post("MedalIssue", {{"id", 99}});
    EXPECT_TRUE(Ended("MedalIssue"));
    EXPECT_EQ(Students().MedalData().TotalCount(), 0);
}

} // namespace
