/*
 * Runs an enrolment campaign through its popups: the announcement opens the plan dialog, the
 * confirmed plan opens the incoming class, waves of applicants are taken or declined, and the
 * tally closes the campaign. The wave and tally tests therefore begin with Announce and post their
 * own events afterwards. Money, the enrolment count and the incoming class, key 0, show the effect
 * of each click. Some events and class data hold counts far beyond normal play, as a saved game
 * might, to check the class's upper bound.
 */
#include "../MainRoadFixture.h"
#include "Scripts/Base/HashCodeTool.h"
#include "Scripts/Data/EnrollInfo.h"
#include "Scripts/Data/SavedForm.h"
#include "Scripts/Data/StudentInfo.h"

namespace {

class EnrollHandlerTest : public MainRoadTest::StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        NewSchool();
        DrainEvents();
    }
    void Post(const std::string& name, const std::map<std::int32_t, std::int32_t>& students = {}, int fees = 0)
    {
        auto info = stage->EventManager().AllocEvent();
        info->SetName(name);
        // Start and stop events carry only their name; a wave carries its fees, its students by
        // level in encoded form and their total.
        if (!students.empty()) {
            int count = 0;
            // The total is a plain int, so a test must keep its sum below 2147483647; the largest
            // here is 1500000000 + 600000000 = 2100000000.
            for (const auto& [level, n] : students) count += n;
            info->SetInt("fees", fees);
            info->Args()["info"] = Velmora::Base::HashCodeTool::Encode(students);
            info->SetInt("count", count);
        }
        stage->EventManager().AppendEvent(std::move(info));
        driver.StepFrames(1);
        ASSERT_TRUE(Active("PopupPanel")) << name;
    }
    // Opens the campaign through its announcement and the plan dialog.
    void Announce()
    {
        Post("EnrollStart");
        ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
        ASSERT_TRUE(Active("EnrollPanel"));
        ASSERT_TRUE(Active("PopupPanel")) << "the announcement stays open under the plan";
        ASSERT_TRUE(Click("EnrollPanel/Body/ConfirmButton"));
    }
};

TEST_F(EnrollHandlerTest, ConfirmedPlanOpensTheIncomingClassAndEndsTheAnnouncement)
{
    Announce();
    EXPECT_FALSE(Active("EnrollPanel"));
    EXPECT_FALSE(Active("PopupPanel"));
    EXPECT_TRUE(School().EnrollInfo().EnrollFlag());
    EXPECT_TRUE(School().StudentInfo().GetGradeInfo(0, true)) << "the incoming class exists";
}

TEST_F(EnrollHandlerTest, APlanConfirmedAfterItsAnnouncementEndedOpensNoClass)
{
    Post("EnrollStart");
    ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
    ASSERT_TRUE(Active("EnrollPanel"));
    // Ends the announcement while the plan dialog is still open, so that the confirmation reaches
    // a dialog whose event is gone.
    stage->EventManager().Reset();
    ASSERT_TRUE(Click("EnrollPanel/Body/ConfirmButton"));
    EXPECT_FALSE(School().StudentInfo().GetGradeInfo(0, true)) << "no incoming class for an ended event";
}

TEST_F(EnrollHandlerTest, TakenWavesPayAndJoinDeclinedOnesCostNothing)
{
    Announce();
    const auto& levels = Velmora::Conf::ConfManager::Instance().StudentLevels;
    const auto& first = *levels.begin()->second;
    const std::int64_t money = School().Money();

    Post("EnrollWork", {{first.level, 3}}, 1500);
    EXPECT_NE(Text("PopupPanel/Dialog/Content").find(first.name + "学生3名"), std::string::npos);
    ASSERT_TRUE(Click("PopupPanel/Dialog/Left"));
    EXPECT_EQ(School().Money(), money);
    EXPECT_EQ(School().EnrollInfo().EnrollCount(), 0);

    // Two levels in one wave: 3 and 2 students make the 5 counted below, the text joins the levels
    // with a mark, and the fees of 15000 read 1.5万 and are paid to the school.
    Post("EnrollWork", {{first.level, 3}, {std::next(levels.begin())->first, 2}}, 15000);
    const std::string content = Text("PopupPanel/Dialog/Content");
    EXPECT_NE(content.find("学生3名、"), std::string::npos) << content;
    EXPECT_NE(content.find("1.5万"), std::string::npos) << content;
    ASSERT_TRUE(Click("PopupPanel/Dialog/Right"));
    EXPECT_EQ(School().Money(), money + 15000);
    EXPECT_EQ(School().EnrollInfo().EnrollCount(), 5);
    EXPECT_EQ(School().StudentInfo().GradeCount(0, true), 5);
}

TEST_F(EnrollHandlerTest, AWaveFromASavedEventFillsTheClassOnlyToItsBound)
{
    Announce();
    const auto& levels = Velmora::Conf::ConfManager::Instance().StudentLevels;
    // Both levels together pass the bound, and the check below is on the whole class, so the limit
    // holds for the sum of the levels and not for each one.
    Post("EnrollWork", {{levels.begin()->first, 1500000000}, {std::next(levels.begin())->first, 600000000}}, 0);
    ASSERT_TRUE(Click("PopupPanel/Dialog/Right"));
    EXPECT_EQ(School().StudentInfo().GradeCount(0, true), Velmora::Data::SavedForm::kMaxCount);
}

// An incoming class (altered outside the game) whose level holds more students of no skill than
// its count: a move may yet take them all, so the wave fills the class only to what its levels
// can come to hold, and the class saves what loads again.
TEST_F(EnrollHandlerTest, AWaveLeavesRoomForStudentsALevelMayYetGiveUp)
{
    Announce();
    const auto& levels = Velmora::Conf::ConfManager::Instance().StudentLevels;
    const std::int32_t level = levels.begin()->first;
    Velmora::Data::GradeInfo& incoming = Class(0);
    const Velmora::Base::Table saved{
        {"leveldict", Velmora::Base::Table::array({Velmora::Base::Table{
                          {"count", 3}, {"level", level}, {"skilldict", Velmora::Base::Table{{"0", "50000"}}}}})}};
    // Loads the class with its disagreeing numbers as they are: a count of 3 beside 50000 students
    // under skill key 0.
    incoming.Init(&saved);
    Post("EnrollWork", {{level, 2000000000}}, 0);
    ASSERT_TRUE(Click("PopupPanel/Dialog/Right"));
    EXPECT_EQ(incoming.Room(), 0);
    // Room is measured against the 50000 the level may still give up, not against the 3 it counts.
    // So kMaxCount - 50000 students join, and the level's count becomes that number plus the old
    // 3.
    EXPECT_EQ(incoming.GetLevelCount(level), Velmora::Data::SavedForm::kMaxCount - 50000 + 3);
    const Velmora::Base::Table packed = incoming.PackTable();
    Velmora::Data::GradeInfo loaded(School());
    EXPECT_NO_THROW(loaded.Init(&packed));
}

TEST_F(EnrollHandlerTest, TheTallyClosesByItselfAndArchivesTheCampaign)
{
    Announce();
    Post("EnrollStop");
    EXPECT_NE(Text("PopupPanel/Dialog/Content").find("0人"), std::string::npos);
    float waited = 0.0f;
    // Steps a tenth of a second at a time to measure when the popup closes; the limit of 7 seconds
    // keeps one that stays open from hanging the test. The later check asks for 4.9 instead of 5,
    // which leaves one step of slack.
    for (; Active("PopupPanel") && waited < 7.0f; waited += 0.1f) driver.StepSeconds(0.1f);
    EXPECT_FALSE(Active("PopupPanel"));
    EXPECT_GE(waited, 4.9f);
    EXPECT_FALSE(School().EnrollInfo().EnrollFlag());
}

} // namespace
