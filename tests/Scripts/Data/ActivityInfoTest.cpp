/*
 * Checks how a school's activity states count down with the calendar, which of them count as
 * running, how the sponsor is limited to once a month, and what a save keeps. The fixture's clock
 * drives the school, and both callbacks write into one list, so the tests compare the order of
 * events as well as their number.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "Scripts/Data/ActivityInfo.h"
#include "Scripts/Data/SchoolInfo.h"

using namespace Velmora::Data;
using Velmora::Base::Table;

namespace {

class ActivityInfoTest : public ModelTest::ModelTestBase {
protected:
    SchoolInfo school{clock};
    // Refers into the school, so it has to be declared after it.
    ActivityInfo& activity = school.ActivityInfo();
    std::vector<std::string> events;

    ActivityInfoTest()
    {
        activity.OnActiveOver.Add([this](std::int32_t id) { events.push_back("over " + std::to_string(id)); });
        activity.OnDataRefresh.Add([this] { events.push_back("refresh"); });
    }
};

TEST_F(ActivityInfoTest, RunningActivitiesCountDownDayByDay)
{
    struct Day {
        std::int32_t state;
        std::vector<std::string> events;
    };
    activity.SetActive(12, 2);
    // From 2 the state drops to 1 with a refresh only, then ends at -1, reporting the end before
    // the refresh; the third day changes nothing and stays silent.
    const Day days[] = {{1, {"refresh"}}, {-1, {"over 12", "refresh"}}, {-1, {}}};
    for (const Day& day : days) {
        events.clear();
        clock.NextDay();
        EXPECT_EQ(activity.GetActive(12), day.state);
        EXPECT_EQ(events, day.events);
    }

    // Two ending on the same day: each reports its end, the refresh comes once.
    activity.SetActive(3, 1);
    activity.SetActive(4, 1);
    events.clear();
    clock.NextDay();
    EXPECT_EQ(events, (std::vector<std::string>{"over 3", "over 4", "refresh"}));
}

TEST_F(ActivityInfoTest, OnlyPositiveStatesRunOrBlockGrowth)
{
    EXPECT_EQ(activity.GetActive(9), ActivityHold::NHold);
    activity.SetActive(1, ActivityHold::Hold);
    activity.SetActive(2, ActivityHold::NHold);
    activity.SetActive(3, 0);
    EXPECT_FALSE(activity.IsActiving());
    clock.Days(3);
    // Held, not-held and zero states are passed over by the countdown: 0 stays 0 and reports no
    // end.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(activity.GetActive(3), 0);
    activity.SetActive(2, 5);
    EXPECT_TRUE(activity.IsActiving());
}

TEST_F(ActivityInfoTest, TheSponsorCanBeTakenOnceAMonth)
{
    clock.Set(1, 5, 1);
    activity.Init();
    EXPECT_TRUE(activity.CanSponsor());
    activity.SetSponsorFlag(true);
    // Thirty days from 1 May is 31 May, still the same month; the next day clears the flag.
    clock.Days(30);
    EXPECT_EQ(clock.CurrentMonth(), 5);
    EXPECT_FALSE(activity.CanSponsor());
    clock.NextDay();
    EXPECT_EQ(clock.CurrentMonth(), 6);
    EXPECT_TRUE(activity.CanSponsor());
    EXPECT_FALSE(activity.SponsorFlag());
}

TEST_F(ActivityInfoTest, SavedFormKeepsStatesAsTextsAndDatesAFlagWithoutMonth)
{
    activity.Init();
    activity.SetActive(12, ActivityHold::Hold);
    activity.SetSponsorFlag(true);
    const Table saved = activity.PackTable();
    EXPECT_EQ(saved["active"]["12"], "-2");

    SchoolInfo other(clock);
    other.ActivityInfo().Init(&saved);
    EXPECT_EQ(other.ActivityInfo().PackTable(), saved);
    EXPECT_EQ(other.ActivityInfo().GetActive(12), -2);

    Table flag_only = Table::object();
    flag_only["sponsor"] = true;
    // Set before loading, because a flag saved without its month takes the clock's current one,
    // here 8.
    clock.Set(1, 8, 3);
    other.ActivityInfo().Init(&flag_only);
    EXPECT_EQ(other.ActivityInfo().SponsorMonth(), 8);
    EXPECT_FALSE(other.ActivityInfo().CanSponsor());
}

} // namespace
