/*
 * Takes a stage through its life cycle: a new game, the end of the guide, level changes, saving
 * and loading. The tests call the stage directly or let time pass with Step, then compare state,
 * date, event queue and journal. The loading tests take the table from PackData, some change an
 * entry in it, and hand it to StartOld with a SaveItem that carries a date of its own.
 */
#include "StageFixture.h"

#include "Scripts/Base/TableValue.h"
#include "Scripts/SaveItem.h"

namespace StageTest {
namespace {

using Velmora::Base::ParseJson;
using Velmora::Base::Table;
using Velmora::Base::WriteJson;

class StageManagerTest : public StageTestBase {
protected:
    // Expected amounts are read from the loaded tables, so they follow the configuration and are
    // not fixed in the tests.
    static std::int32_t Param(const char* key) { return Velmora::Conf::ConfManager::Instance().SchoolParam(key); }
};

TEST_F(StageManagerTest, ANewGameWaitsForItsGuideBeforeTheStartDateRuns)
{
    StageManager& stage = MakeStage();
    // Registered before the game starts, so that a hook run too early would show up in the
    // journal.
    AddTrigger(stage, "Daily");
    int changes = 0;
    stage.OnStateChange.Add([&] { ++changes; });
    stage.StartNew("韦尔莫拉", true);
    EXPECT_EQ(stage.State(), StageState::Guide);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(stage.EventManager().QueueCount(), 0u) << "a level change of the set-up is dropped";
    // Ten seconds pass in the Guide state and the date stays at 10701.
    Step(5.0f);
    Step(5.0f);
    EXPECT_EQ(DateOf(stage.TimeManager()), 10701);
    EXPECT_TRUE(journal.empty());

    const std::int64_t money = stage.SchoolInfo().Money();
    stage.OnGuideCompleted();
    EXPECT_EQ(stage.State(), StageState::Work);
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(stage.SchoolInfo().Guide());
    EXPECT_EQ(stage.SchoolInfo().Money(), money + Param("MoneyInit"));
    // All three hooks ran inside OnGuideCompleted, as there is no Step between the call and this
    // check.
    EXPECT_EQ(journal, (Journal{"Daily:Start@10701", "Daily:Work@10701", "Daily:Stop@10701"}));

    stage.OnGuideCompleted();
    EXPECT_EQ(stage.SchoolInfo().Money(), money + Param("MoneyInit")) << "the guide completes once";
    stage.SetState(StageState::Work);
    EXPECT_EQ(changes, 2) << "writing the current state raises nothing";
}

TEST_F(StageManagerTest, ALevelChangeQueuesItsEvent)
{
    StageManager& stage = RunningStage();
    // Empties the queue, so that entries 0 and 1 of the packed list are the two events raised
    // below.
    stage.EventManager().Reset();
    const std::int32_t level = stage.SchoolInfo().Level();
    // The callback gets the old level and the new one is read from the school, whose level does
    // not change here. At level 3, raising 2 gives old_level 2 and new_level 3, a LevelUp; raising
    // 4 gives a LevelDown.
    stage.SchoolInfo().OnLevelChange.Raise(level - 1);
    stage.SchoolInfo().OnLevelChange.Raise(level + 1);
    const Table packed = stage.EventManager().Pack();
    EXPECT_EQ(packed["uselist"][0]["name"], "LevelUp");
    EXPECT_EQ(packed["uselist"][0]["args"], ParseJson(R"({"old_level": )" + std::to_string(level - 1) +
                                                      R"(, "new_level": )" + std::to_string(level) + "}"));
    EXPECT_EQ(packed["uselist"][1]["name"], "LevelDown");
}

// Saved on a day whose triggers posted an event and left a window working; loaded into a stage
// that had run another game: the same date, school, pending event and working window, no hook.
TEST_F(StageManagerTest, SaveAndRestoreWithAnEventPending)
{
    StageManager& stage = RunningStage();
    AddTrigger(stage, "Winter");
    AddTrigger(stage, "Monthly", {"LevelUp"});
    stage.EventManager().Reset();
    // One day before 1 September, so the IncreaseDay below lands on the first of a month, the day
    // on which the Monthly trigger posts its event.
    stage.TimeManager().Init(1, 8, 31);
    // The save is made in Pause, yet loading it ends in Work.
    stage.SetState(StageState::Pause);
    stage.TimeManager().IncreaseDay();
    ASSERT_TRUE(stage.EventProducer().GetEventTrigger("Winter")->IsWork());
    ASSERT_EQ(stage.EventManager().QueueCount(), 1u);
    const std::string text = *stage.PackData().text;
    const Table saved = ParseJson(text);
    for (const char* key : {"school", "eventmgr", "eventpdr", "year", "month", "day"})
        EXPECT_TRUE(saved.contains(key)) << key;
    EXPECT_EQ(saved["year"], 1);
    EXPECT_EQ(saved["month"], 9);
    EXPECT_EQ(saved["day"], 1);

    // A second game runs in the same stage, so whatever it leaves behind would show after the
    // load. The journal is then cleared, and any entry left in it would come from StartOld.
    stage.StartNew("另一所", false);
    stage.OnGuideCompleted();
    Step(1.0f);
    journal.clear();
    // The slot's date differs from the one in the table; reading 10901 and not 90909 proves that
    // the table's date wins.
    stage.StartOld(SaveItem(1, 9, 9, 9, "韦尔莫拉高中"), saved);
    EXPECT_EQ(DateOf(stage.TimeManager()), 10901);
    EXPECT_EQ(stage.SchoolInfo().Name(), ParseJson(text)["school"]["name"]);
    EXPECT_TRUE(stage.EventProducer().GetEventTrigger("Winter")->IsWork());
    EXPECT_TRUE(journal.empty()) << "the saved day's triggers do not run again";
    EXPECT_EQ(stage.State(), StageState::Work);
    const Table restored = ParseJson(*stage.PackData().text);
    for (const char* key : {"eventmgr", "eventpdr", "year", "month", "day"})
        EXPECT_EQ(restored[key], saved[key]) << key;

    // The handler is added only after the comparison, while the event is still queued. One step
    // then delivers it and opens the popup.
    AddHandler(stage, "LevelUp");
    Step(0.1f);
    EXPECT_EQ(driver.TextOf("Stage/PopupPanel/Dialog/Title"), "LevelUp");
    EXPECT_EQ(stage.State(), StageState::Popup);
}

TEST_F(StageManagerTest, RestoreFallsBackOnTheSlotSummaryAndRepairsTheArea)
{
    StageManager& stage = RunningStage();
    Table saved = ParseJson(*stage.PackData().text);
    // With one part of the date gone, year and month are dropped too and the slot's 3, 4, 5
    // becomes 30405.
    saved.erase("day");
    saved["school"]["area"] = 0;
    stage.StartOld(SaveItem(2, 3, 4, 5, "x"), saved);
    EXPECT_EQ(DateOf(stage.TimeManager()), 30405);
    EXPECT_EQ(stage.SchoolInfo().Area(), Param("AreaInit"));

    // Without all three, none of them is read.
    saved["month"] = "not a month";
    // The slot's day is now 6, so that 30406 cannot be left over from the load before.
    stage.StartOld(SaveItem(2, 3, 4, 6, "x"), saved);
    EXPECT_EQ(DateOf(stage.TimeManager()), 30406);
}

TEST_F(StageManagerTest, TheStateALoadedSchoolStartsIn)
{
    StageManager& stage = RunningStage();
    const Table saved = ParseJson(*stage.PackData().text);
    const struct {
        const char* flag;
        bool value;
        StageState state;
    } cases[] = {
        {"guide", true, StageState::Work},
        {"guide", false, StageState::Guide},
        {"break", true, StageState::Init},
    };
    for (const auto& c : cases) {
        // A fresh copy for each row keeps the flag of one case out of the next.
        Table table = saved;
        table["school"][c.flag] = c.value;
        stage.StartOld(SaveItem(1, 1, 7, 1, "x"), table);
        EXPECT_EQ(stage.State(), c.state) << c.flag << "=" << c.value;
    }
    // The stage is still in the last row's case, with "break" set and state Init, so time passes
    // without moving the date.
    Step(5.0f);
    EXPECT_EQ(DateOf(stage.TimeManager()), 10701) << "a bankrupt school never runs";
}

TEST_F(StageManagerTest, AnUnreadableSaveLeavesNoGameRunning)
{
    StageManager& stage = RunningStage();
    Table saved = ParseJson(*stage.PackData().text);
    // Queued before the failing load, to show that the queue is emptied even when StartOld throws.
    Post(stage, "LevelUp");
    saved["school"]["money"] = "lots";
    EXPECT_THROW(stage.StartOld(SaveItem(1, 1, 7, 1, "x"), saved), Velmora::Base::ValueError);
    EXPECT_EQ(stage.State(), StageState::Init);
    EXPECT_EQ(stage.EventManager().QueueCount(), 0u);
}

TEST_F(StageManagerTest, SavingNeedsTheShell)
{
    StageManager& stage = RunningStage();
    EXPECT_FALSE(stage.SaveData(false));
    stage.DayLength = 2.0f;
    // Setting the DayLength field is followed by RefreshSet, after which the time manager has the
    // value.
    stage.RefreshSet();
    EXPECT_FLOAT_EQ(stage.TimeManager().DayLength(), 2.0f);
}

} // namespace
} // namespace StageTest
