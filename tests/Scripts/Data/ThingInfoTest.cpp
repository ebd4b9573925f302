/*
 * Checks the day-by-day countdown of thing records and their round trip through saved tables. Each
 * test takes its records by id from the school's registry; the countdown test steps them with
 * Walk, the others compare what PackTable writes and Init reads.
 */
#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/ThingInfo.h"

using namespace Velmora::Data;
using Velmora::Base::List;
using Velmora::Base::Table;

namespace {

class ThingInfoTest : public ModelTest::ModelTestBase {
protected:
    SchoolInfo school{clock};
    // Bound to a part of school, so school must stay declared above it.
    ThingInfo& things = school.ThingInfo();
};

struct Step {
    bool due;
    std::int32_t keep;
    std::int32_t result;
    bool args;
};

// Each step advances the record one day, then compares its state, so the steps build on each
// other.
void Walk(ThingData& thing, std::initializer_list<Step> steps)
{
    int day = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE("day " + std::to_string(++day));
        EXPECT_EQ(thing.RefreshDay(), step.due);
        EXPECT_EQ(thing.KeepDay(), step.keep);
        EXPECT_EQ(thing.ResultDay(), step.result);
        EXPECT_EQ(!thing.Args().empty(), step.args);
    }
}

TEST_F(ThingInfoTest, ArgumentsStayWhileKeptAndTheResultFallsDueOnItsDay)
{
    ThingData& a = things.GetThing(1);
    a.SetKeepDay(3);
    a.SetResultDay(2);
    a.Args()["handle"] = 1;
    // Keep goes 3 to 2, stays 2 on the day the result falls due, then runs to 0, which empties the
    // arguments.
    Walk(a, {{false, 2, 1, true}, {true, 2, 0, true}, {false, 1, 0, true}, {false, 0, 0, false}});

    ThingData& b = things.GetThing(2);
    b.SetKeepDay(1);
    b.SetResultDay(3);
    b.Args()["grade"] = 2;
    // Arguments go on day 1, yet the result still falls due on day 3, once only.
    Walk(b, {{false, 0, 2, false}, {false, 0, 1, false}, {true, 0, 0, false}, {false, 0, 0, false}});
}

TEST_F(ThingInfoTest, RecordsAreMadeOnFirstUseAndSavedFromThen)
{
    EXPECT_EQ(&things.GetThing(42), &things.GetThing(42));
    const Table saved = things.PackTable();
    ASSERT_EQ(saved["thing"].size(), 1u);
    EXPECT_EQ(saved["thing"][0]["id"], 42);
    EXPECT_TRUE(saved["thing"][0]["args"].is_object());
}

TEST_F(ThingInfoTest, LoadingKeepsTheLastRecordOfAnIdAndOnlyTableArguments)
{
    Table saved = Table::object();
    // The text "7" is the same id as the number 7, and a list is no argument table.
    saved["thing"] = List{Table{{"id", 7}, {"keep_day", 1}, {"args", Table{{"level", 2}}}},
                          Table{{"id", "7"}, {"keep_day", "4"}, {"args", List{1, 2}}}};
    things.Init(&saved);
    ASSERT_EQ(things.ThingDict().size(), 1u);
    EXPECT_EQ(things.GetThing(7).KeepDay(), 4);
    EXPECT_TRUE(things.GetThing(7).Args().is_object());
    EXPECT_TRUE(things.GetThing(7).Args().empty());

    // A lone table instead of a list loads nothing, and the record loaded before is gone.
    saved["thing"] = Table{{"id", 7}};
    things.Init(&saved);
    EXPECT_TRUE(things.ThingDict().empty());
}

} // namespace
