/*
 * Tests the sponsor event from both ends: the trigger that posts it on given dates, and the popup
 * that pays the amount in the school level's row, whether the player presses Middle or the
 * countdown runs out. Each test starts from a new school with its waiting events drained, so
 * whatever is drained later comes from the test itself. The amount is changed through LevelSponsor
 * before Show opens the popup.
 */
#include "../SchoolLifeFixture.h"
#include "Scripts/Base/CommonTool.h"

namespace {

using Velmora::Conf::ConfManager;

class FixedSponsorTest : public SchoolLifeTest::StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        NewSchool();
        DrainEvents();
    }
    // The shipped row of the school's level, changed for one test (the tables load afresh each test).
    int& LevelSponsor()
    {
        return const_cast<Velmora::Conf::SchoolLevel&>(*ConfManager::Instance().SchoolLevels.Get(School().Level()))
            .fixed_sponsor;
    }
};

TEST_F(FixedSponsorTest, PostsOnItsOwnPointDateWhichGatesWindowedTriggers)
{
    WorkOn("FixedSponsor", 3, 1, 15);
    EXPECT_EQ(DrainEvents(), std::vector<std::string>{"FixedSponsor"});
    // The second date lies in the same year, so one posting must not block the next.
    WorkOn("FixedSponsor", 3, 5, 2);
    EXPECT_EQ(DrainEvents(), std::vector<std::string>{"FixedSponsor"});
}

TEST_F(FixedSponsorTest, MiddleAndTheAutomaticCloseEachPayTheLevelsAmountOnce)
{
    for (const bool press : {true, false}) {
        SCOPED_TRACE(press ? "Middle" : "automatic close");
        // January of year 4 still belongs to the school year begun in year 3, hence 3—4 in the
        // text.
        stage->TimeManager().Init(4, 1, 15);
        const std::int64_t money = School().Money();
        const std::int32_t amount = LevelSponsor();
        Show("FixedSponsor");
        const std::string content = Content();
        EXPECT_NE(content.find("3—4学年度"), std::string::npos) << content;
        EXPECT_NE(content.find(Velmora::Base::CommonTool::ValueToCStr(amount)), std::string::npos) << content;
        EXPECT_NE(Text("PopupPanel/Dialog/Close").find("秒后自动关闭"), std::string::npos);
        if (press) {
            ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
        } else {
            // Nothing is pressed, so only the countdown can close the popup.
            EXPECT_GE(WaitClosed(), 4.9f);
        }
        EXPECT_FALSE(Active("PopupPanel"));
        EXPECT_FALSE(Active("PopupPanel/Dialog/Close")) << "no countdown is left to pay again";
        EXPECT_EQ(School().Money(), money + amount);
    }
}

TEST_F(FixedSponsorTest, ANilOrNegativeAmountShowsButPaysNothing)
{
    for (const int amount : {0, -5000}) {
        SCOPED_TRACE(amount);
        LevelSponsor() = amount;
        const std::int64_t money = School().Money();
        Show("FixedSponsor");
        EXPECT_NE(Content().find("共计" + std::to_string(amount)), std::string::npos) << Content();
        ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
        EXPECT_EQ(School().Money(), money);
    }
}

} // namespace
