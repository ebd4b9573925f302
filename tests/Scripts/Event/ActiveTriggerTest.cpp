/*
 * Runs the daily activity trigger on chosen dates and looks at which events it leaves in the
 * queue. The date selects between asking and holding, the row's year and level limits decide
 * whether it takes part at all, and the stored state decides whether a hold date posts anything.
 * Events are only collected here, not handled, so posting does not change the stored state between
 * calls.
 */
#include "../SchoolLifeFixture.h"
#include "Scripts/Data/ActivityInfo.h"

namespace {

using Velmora::Conf::ConfManager;
using Velmora::Conf::SchoolActive;

class ActiveTriggerTest : public SchoolLifeTest::StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        NewSchool();
        DrainEvents();
    }
    // A shipped row changed for one test (the tables load afresh each test).
    static SchoolActive& Row(int id)
    {
        return const_cast<SchoolActive&>(*ConfManager::Instance().SchoolActives.Get(id));
    }
    // The events the day posted for activity id, emptying the queue.
    std::vector<std::string> Posted(int year, int month, int day, int id)
    {
        WorkOn("ActiveDeal", year, month, day);
        std::vector<std::string> names;
        // Takes events until the queue returns null. Those of other activities due on the same
        // date are dropped, so each call starts from an empty queue.
        while (auto info = stage->EventManager().RemoveEvent())
            if (info->GetInt("id") == id) names.push_back(info->Name());
        return names;
    }
    void SetState(int id, int state) { School().ActivityInfo().SetActive(id, state); }
    using Names = std::vector<std::string>;
};

TEST_F(ActiveTriggerTest, AskDateAsksAndHoldDateHoldsFundedOrShowsTheConsequence)
{
    // Row 2 (sports day) has a not-held text, row 3 (new-year show) has none.
    const SchoolActive& sports = Row(2);
    const SchoolActive& show = Row(3);
    EXPECT_EQ(Posted(2, sports.ask_month, sports.ask_day, 2), Names{"ActiveAsk"});
    // No state was set for row 2, so a new school's activity counts as not funded.
    EXPECT_EQ(Posted(2, sports.hold_month, sports.hold_day, 2), Names{"ActiveHold"}) << "declined, with a consequence";
    SetState(3, -1);
    EXPECT_EQ(Posted(2, show.hold_month, show.hold_day, 3), Names{}) << "declined without a consequence passes quietly";
    SetState(3, -2);
    EXPECT_EQ(Posted(2, show.hold_month, show.hold_day, 3), Names{"ActiveHold"});
    // Still funded, but one day late: a missed hold date is not made up.
    EXPECT_EQ(Posted(2, show.hold_month, show.hold_day + 1, 3), Names{});
}

TEST_F(ActiveTriggerTest, YearsAndLevelDecideWhetherARowRunsAtAll)
{
    struct Case {
        const char* name;
        // Above 1, the year must divide evenly: with 2, year 4 is asked and year 3 is not.
        int times_year;
        // The first year in which the row runs, itself included.
        int start_year;
        int level_limit;
        int year;
        bool asked;
    };
    const Case cases[] = {
        {"every second year, an even year", 2, 1, 1, 4, true},
        {"every second year, an odd year", 2, 1, 1, 3, false},
        {"times 0 is every year", 0, 1, 1, 3, true},
        {"times 1 is every year", 1, 1, 1, 3, true},
        {"before the start year", 0, 5, 1, 4, false},
        {"in the start year", 0, 4, 1, 4, true},
        {"above the school level", 0, 1, School().Level() + 1, 4, false},
    };
    SchoolActive& row = Row(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All three limits are written in each case, so nothing carries over from the one before.
        row.times_year = c.times_year;
        row.start_year = c.start_year;
        row.level_limit = c.level_limit;
        EXPECT_EQ(Posted(c.year, row.ask_month, row.ask_day, 3), c.asked ? Names{"ActiveAsk"} : Names{});
    }
}

TEST_F(ActiveTriggerTest, AskAndHoldOnOneDayPostOnlyTheAsk)
{
    SchoolActive& row = Row(3);
    row.hold_month = row.ask_month;
    row.hold_day = row.ask_day;
    // Funded, so the hold would be due if the ask did not take the day.
    SetState(3, -2);
    EXPECT_EQ(Posted(2, row.ask_month, row.ask_day, 3), Names{"ActiveAsk"});
}

TEST_F(ActiveTriggerTest, AFundedActivityBelowItsLevelIsNotHeldAndStaysFunded)
{
    SchoolActive& row = Row(3);
    row.level_limit = School().Level() + 1;
    SetState(3, -2);
    EXPECT_EQ(Posted(2, row.hold_month, row.hold_day, 3), Names{});
    // The skipped hold leaves the funding in place instead of resetting it to declined.
    EXPECT_EQ(School().ActivityInfo().GetActive(3), -2);
}

} // namespace
