/*
 * Tests the popups for a change of school level, both with levels passed in the event's data and
 * with a real jump caused by prestige. The first kind shows that the text comes from the table
 * rows of the levels named in the event, not from the school's current level; the second, that the
 * change reaches the player as one event. An event without its levels must end with a logged
 * failure and leave the stage working.
 */
#include "../SchoolLifeFixture.h"
#include "Scripts/Data/TeacherInfo.h"

namespace {

using Velmora::Conf::ConfManager;

class LevelHandlerTest : public SchoolLifeTest::StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        NewSchool();
        DrainEvents();
    }
    static const Velmora::Conf::SchoolLevel& Level(int level)
    {
        return *ConfManager::Instance().SchoolLevels.Get(level);
    }
};

TEST_F(LevelHandlerTest, RiseNamesTheNewLevelsAuthorityAndTitle)
{
    Show("LevelUp", {{"old_level", 1}, {"new_level", 2}});
    EXPECT_EQ(Text("PopupPanel/Dialog/Title"), ConfManager::Instance().PopupMsgs.Get("LevelUp")->title);
    const std::string content = Content();
    EXPECT_NE(content.find(Level(2).organ + "评定，" + School().Name()), std::string::npos) << content;
    EXPECT_NE(content.find("“" + Level(2).name + "”"), std::string::npos) << content;
    // For a rise the old level's authority must not appear; for a fall, tested next, it is the old
    // one that is named.
    EXPECT_EQ(content.find(Level(1).organ), std::string::npos) << content;
    EXPECT_FALSE(Active("PopupPanel/Dialog/Left"));
    EXPECT_FALSE(Active("PopupPanel/Dialog/Right"));
    ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
    EXPECT_FALSE(Active("PopupPanel"));
}

TEST_F(LevelHandlerTest, FallNamesTheOldAuthorityThenTheOldAndNewTitles)
{
    const std::int32_t level = School().Level();
    // The event names levels 3 and 2 while the school keeps its own level, which the last check
    // compares.
    Show("LevelDown", {{"old_level", 3}, {"new_level", 2}});
    const std::string content = Content();
    const auto organ = content.find(Level(3).organ);
    const auto old_title = content.find("“" + Level(3).name + "”");
    const auto new_title = content.find("“" + Level(2).name + "”");
    ASSERT_NE(organ, std::string::npos) << content;
    ASSERT_NE(old_title, std::string::npos) << content;
    ASSERT_NE(new_title, std::string::npos) << content;
    EXPECT_LT(organ, old_title);
    EXPECT_LT(old_title, new_title);
    // It only informs: it neither closes by itself nor touches the level.
    driver.StepSeconds(6.0f);
    EXPECT_TRUE(Active("PopupPanel"));
    ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
    EXPECT_EQ(School().Level(), level);
}

TEST_F(LevelHandlerTest, APrestigeJumpOverABandIsOnePopupNamingTheLevelReached)
{
    School().TeacherInfo().AppendTeachers(5, 1, 300);
    // The level has already changed when it is read here, before a frame runs; the popup follows
    // on the next one.
    const std::int32_t level = School().Level();
    ASSERT_GT(level, 2) << "the fixture must jump over a band";
    driver.StepFrames(1);
    ASSERT_TRUE(Active("PopupPanel"));
    ASSERT_EQ(stage->EventManager().HandleEvent()->Name(), "LevelUp");
    EXPECT_NE(Content().find(Level(level).organ), std::string::npos) << Content();
    EXPECT_NE(Content().find("“" + Level(level).name + "”"), std::string::npos) << Content();
    ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
    for (const auto& name : DrainEvents()) EXPECT_NE(name, "LevelUp") << "one event for the whole change";
}

TEST_F(LevelHandlerTest, AnEventWithoutItsLevelsEndsAtOnceAndTheClockRuns)
{
    Post("LevelUp");
    EXPECT_FALSE(Active("PopupPanel"));
    driver.StepFrames(2);
    EXPECT_EQ(stage->State(), StageState::Work);
    bool reported = false;
    for (const auto& line : logged) reported = reported || line.find("event LevelUp failed") != std::string::npos;
    EXPECT_TRUE(reported);
}

} // namespace
