/*
 * Checks when the StoryAppear trigger posts a story and which one. MakeFree brings chosen stories
 * within reach, and Posted runs the trigger on a fixed date and empties the queue into "name:id"
 * strings. Posting alone leaves the cool-down untouched, so a test that needs it running calls
 * StoryHandle itself.
 */
#include "../SchoolLifeFixture.h"
#include "Scripts/EventProducer.h"

namespace {

using Velmora::Conf::ConfManager;
using Velmora::Conf::StudentStory;
using Names = std::vector<std::string>;

// Shipped stories 1 (skill 1, the first group) and 3 (skill 2), both far out of a new school's
// reach until made free below.
class StoryTriggerTest : public SchoolLifeTest::StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        NewSchool();
        DrainEvents();
    }
    static void MakeFree(int id)
    {
        // The loaded row is altered in place, so the trigger sees the change on its next run. With
        // the limits at 0 and a start in year 1, the story is open in the year 2 that Posted uses.
        auto& row = const_cast<StudentStory&>(*ConfManager::Instance().StudentStorys.Get(id));
        row.skill_down = row.skill_up = row.qualt_limit = 0;
        row.start_year = 1;
    }
    Names Posted()
    {
        WorkOn("StoryAppear", 2, 3, 20);
        Names out;
        while (auto info = stage->EventManager().RemoveEvent())
            out.push_back(info->Name() + ":" + std::to_string(info->GetInt("id")));
        return out;
    }
};

TEST_F(StoryTriggerTest, WithoutAStoryWithinReachNothingIsPostedAndTheCoolDownStaysOut)
{
    EXPECT_EQ(Posted(), Names{});
    EXPECT_TRUE(Students().CanStory()) << "the next date tries again";
    MakeFree(3);
    EXPECT_EQ(Posted(), Names{"StoryAppear:3"});
}

TEST_F(StoryTriggerTest, AtMostOneStoryARunAndNoneWhileTheCoolDownRuns)
{
    MakeFree(1);
    MakeFree(3);
    EXPECT_EQ(Posted(), Names{"StoryAppear:1"}) << "the first group that yields one";
    EXPECT_TRUE(Students().CanStory()) << "the cool-down waits for the player's confirmation";

    // Stands in for the player's confirmation: it starts the cool-down but names no story, so
    // story 1 can be posted again afterwards.
    Students().StoryHandle();
    const int days = ConfManager::Instance().SchoolParam("StoryCDMin");
    for (int i = 1; i < days; ++i) Students().Dayhandle();
    EXPECT_EQ(Posted(), Names{});
    Students().Dayhandle();
    EXPECT_EQ(Posted(), Names{"StoryAppear:1"});
}

TEST_F(StoryTriggerTest, TheShippedScheduleRunsItOnTheTwentieth)
{
    MakeFree(1);
    for (const auto& [day, posted] : {std::pair{19, false}, std::pair{20, true}}) {
        SCOPED_TRACE(day);
        stage->TimeManager().Init(2, 5, day);
        stage->EventProducer().Work();
        const Names names = DrainEvents();
        // Work runs the whole schedule and other triggers may post too, hence the search for the
        // name instead of a comparison of the full list.
        EXPECT_EQ(std::find(names.begin(), names.end(), "StoryAppear") != names.end(), posted);
    }
}

} // namespace
