/*
 * Drives the stage's event queue through simulated frames and checks which event is on the popup,
 * when the next one follows and when the stage goes back to work. The tests follow one pattern:
 * RunningStage gives a stage at work, AddHandler registers the popup side, Post or a trigger
 * queues events, and Step lets the stage pick them up. The inherited journal and logged lists keep
 * hook calls and log lines, so order and counts can be checked as well as state. A handler has to
 * be registered before the Step that reaches its event, because the queue looks for it only then.
 */
#include "StageFixture.h"

#include "Scripts/Base/TableValue.h"

namespace StageTest {
namespace {

using Engine::LogLevel;
using Velmora::Base::ParseJson;

class EventManagerTest : public StageTestBase {
protected:
    std::string Title() const { return driver.TextOf("Stage/PopupPanel/Dialog/Title"); }
};

// Two events of one day: the first in the day's own frame, the second PopupInter seconds after
// the first is finished, and the clock stopped from the first until the last is done.
TEST_F(EventManagerTest, EventsOfADayShowOneAtATimeWithThePauseBetween)
{
    StageManager& stage = RunningStage();
    AddHandler(stage, "LevelUp");
    AddHandler(stage, "LevelDown");
    AddTrigger(stage, "Monthly", {"LevelUp", "LevelDown"});
    // The clock starts on 31 July of year 1, so a step of one second reaches 1 August, the day on
    // which Monthly runs. DateOf gives it as 1 * 10000 + 8 * 100 + 1 = 10801.
    stage.TimeManager().Init(1, 7, 31);

    Step(1.0f);
    EXPECT_EQ(DateOf(stage.TimeManager()), 10801);
    EXPECT_EQ(stage.State(), StageState::Popup);
    EXPECT_TRUE(driver.IsActive(Popup));
    EXPECT_EQ(Title(), "LevelUp");

    ASSERT_TRUE(driver.Click(MiddleButton));
    EXPECT_FALSE(driver.IsActive(Popup));
    // The first 0.3 seconds end inside the pause and both steps together, 0.6, outlast it. The
    // state stays Popup in between, which keeps the clock from running on between two events of
    // one day.
    Step(0.3f);
    EXPECT_EQ(stage.State(), StageState::Popup);
    EXPECT_FALSE(driver.IsActive(Popup)) << "still in the pause";
    Step(0.3f); // the pause ends after this frame's updates
    Step(0.1f);
    EXPECT_TRUE(driver.IsActive(Popup));
    EXPECT_EQ(Title(), "LevelDown");
    // At one day per second, two seconds would carry a running clock to 10803.
    Step(2.0f);
    EXPECT_EQ(DateOf(stage.TimeManager()), 10801) << "the clock stands still while events are up";

    ASSERT_TRUE(driver.Click(MiddleButton));
    Step(0.1f);
    EXPECT_EQ(stage.State(), StageState::Work) << "no pause after the last event";
    Step(1.0f);
    EXPECT_EQ(DateOf(stage.TimeManager()), 10802);
    // All three hooks of the trigger run on the one date before the first popup shows, so both
    // events are already queued and are then played out in the order they were given.
    EXPECT_EQ(journal, (Journal{"Monthly:Start@10801", "Monthly:Work@10801", "Monthly:Stop@10801", "show:LevelUp",
                                "click:LevelUp", "show:LevelDown", "click:LevelDown"}));
}

TEST_F(EventManagerTest, AnEventWithoutHandlerIsDroppedWithAWarning)
{
    StageManager& stage = RunningStage();
    AddHandler(stage, "LevelUp");
    Post(stage, "Nothing");
    Post(stage, "LevelUp");
    Step(0.1f);
    EXPECT_EQ(Logged(LogLevel::Warn, "MsgManager:没有找到事件Nothing对应处理函数"), 1);
    EXPECT_EQ(Title(), "LevelUp") << "the next event shows in the same call";
    // Both records have left the queue, one dropped and one shown: the event on screen is not part
    // of QueueCount, although Pack does include it.
    EXPECT_EQ(stage.EventManager().QueueCount(), 0u);

    ASSERT_TRUE(driver.Click(MiddleButton));
    Post(stage, "Nothing");
    // With only an unhandled event left, dropping it empties the queue, and the stage returns to
    // work in place of waiting for a popup that cannot come.
    Step(0.1f);
    EXPECT_EQ(stage.State(), StageState::Work);
    EXPECT_EQ(ParseJson(Velmora::Base::WriteJson(stage.EventManager().Pack())), ParseJson(R"({"uselist": []})"));
}

// A fault anywhere in a handler's work is logged, the popup reset and the event finished; the
// next event still follows after the pause.
TEST_F(EventManagerTest, AFaultInAHandlerFinishesItsEvent)
{
    // The cases differ in when the fault strikes: the first inside Step, the second only once the
    // button is clicked. From the log check on, both must look the same.
    const struct {
        const char* name;
        Fault fault;
        bool click;
    } cases[] = {
        {"fault while showing", Fault::Handle, false},
        {"fault in a button", Fault::Click, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Calling TearDown and SetUp by hand gives each case a new stage within one test. The two
        // lists are emptied too, so that the first case's lines cannot upset the exact counts of
        // the second.
        TearDown();
        SetUp();
        journal.clear();
        logged.clear();
        StageManager& stage = RunningStage();
        AddHandler(stage, "LevelUp", {c.fault});
        AddHandler(stage, "LevelDown");
        Post(stage, "LevelUp");
        Post(stage, "LevelDown");
        Step(0.1f);
        if (c.click) {
            ASSERT_TRUE(driver.Click(MiddleButton));
        }
        EXPECT_EQ(Logged(LogLevel::Error, "event LevelUp failed"), 1);
        EXPECT_FALSE(driver.IsActive(Popup));
        EXPECT_FALSE(driver.IsActive(MiddleButton));
        // No event may stay in hand after the fault, or the queue would hold LevelDown back behind
        // a record that nobody finishes.
        EXPECT_EQ(stage.EventManager().HandleEvent(), nullptr);
        Step(0.6f);
        Step(0.1f);
        EXPECT_EQ(Title(), "LevelDown");
        EXPECT_TRUE(driver.IsActive(MiddleButton));
        ASSERT_TRUE(driver.Click(MiddleButton));
        Step(0.1f);
        EXPECT_EQ(stage.State(), StageState::Work);
    }
}

TEST_F(EventManagerTest, AHandlerWithoutItsPopupRowFailsSoftly)
{
    StageManager& stage = RunningStage();
    AddHandler(stage, "NoSuchRow");
    // The missing row is reported when the handler is added, before anything is posted. The event
    // then fails separately once its turn comes.
    EXPECT_EQ(Logged(LogLevel::Error, "PopupMsgs has no row \"NoSuchRow\""), 1);
    Post(stage, "NoSuchRow");
    Step(0.1f);
    Step(0.1f);
    EXPECT_EQ(stage.State(), StageState::Work);
    EXPECT_EQ(Logged(LogLevel::Error, "event NoSuchRow failed"), 1);
}

TEST_F(EventManagerTest, AScreenCallbackFaultFinishesTheEvent)
{
    StageManager& stage = RunningStage();
    // With these options the click does not finish the event, which stays up until the handler is
    // told that the screen is done.
    ScriptHandler& handler = AddHandler(stage, "LevelUp", {Fault::None, false, false});
    Post(stage, "LevelUp");
    Step(0.1f);
    ASSERT_TRUE(driver.Click(MiddleButton));
    EXPECT_EQ(stage.State(), StageState::Popup) << "a screen opened from the popup keeps the event up";
    // Guarded returns a wrapped callback, called here at once. The wrapper has to catch the throw
    // and finish the event; otherwise the stage would stay in Popup with its clock stopped.
    handler.Guarded([] { throw std::runtime_error("broken screen"); })();
    EXPECT_EQ(handler.Event(), nullptr);
    Step(0.1f);
    EXPECT_EQ(stage.State(), StageState::Work);
}

TEST_F(EventManagerTest, RecordsComeFromThePool)
{
    StageManager& stage = RunningStage();
    EventManager& queue = stage.EventManager();
    EXPECT_EQ(queue.RemoveEvent(), nullptr);
    auto first = queue.AllocEvent();
    first->SetName("LevelUp");
    first->SetInt("old_level", 1);
    // AppendEvent takes ownership of the record, so its address is kept beforehand, for comparison
    // only.
    EventManager::EventInfo* address = first.get();
    queue.AppendEvent(std::move(first));
    AddHandler(stage, "LevelUp");
    Step(0.1f);
    ASSERT_TRUE(driver.Click(MiddleButton));
    // The click finished the event and put its record back in the pool, so the same address comes
    // out again. Its arguments are cleared but its name is not, so whoever allocates a record has
    // to set the name.
    auto again = queue.AllocEvent();
    EXPECT_EQ(again.get(), address);
    EXPECT_EQ(again->Name(), "LevelUp") << "a pooled record keeps its last name";
    EXPECT_TRUE(again->Args().empty());
}

// A stale finish (a record that is not on screen) must not pool a record twice.
TEST_F(EventManagerTest, DelocOfARecordNotOnScreenIsRefused)
{
    StageManager& stage = RunningStage();
    EventManager& queue = stage.EventManager();
    auto stray = queue.AllocEvent();
    queue.DelocEvent(stray.get());
    EXPECT_EQ(Logged(LogLevel::Warn, "not on screen"), 1);
    // The test still owns stray. Had the refused call pooled it, this allocation would return the
    // same record and give it two owners.
    EXPECT_NE(queue.AllocEvent().get(), stray.get());
}

TEST_F(EventManagerTest, TheQueuePacksAndRestoresInOrder)
{
    StageManager& stage = RunningStage();
    AddHandler(stage, "LevelUp");
    for (const char* name : {"LevelUp", "LevelDown", "EnrollStart"}) Post(stage, name);
    // One frame puts LevelUp on screen, yet Pack still lists it first, so saving while a popup is
    // up loses no event.
    Step(0.1f);
    const auto packed = ParseJson(Velmora::Base::WriteJson(stage.EventManager().Pack()));
    EXPECT_EQ(packed, ParseJson(R"({"uselist": [{"name": "LevelUp", "args": {}}, {"name": "LevelDown", "args": {}},
                                                {"name": "EnrollStart", "args": {}}]})"));

    stage.EventManager().Init(&packed);
    EXPECT_FALSE(driver.IsActive(Popup)) << "restoring clears the popup of the event that was up";
    EXPECT_EQ(stage.EventManager().QueueCount(), 3u);
    EXPECT_EQ(stage.EventManager().Pack(), packed);

    // Each malformed table leaves the queue empty: a null, a missing list, an object in place of
    // the list, and a list whose entries are no objects. The first one also has to clear the three
    // events restored above.
    for (const char* bad : {R"(null)", R"({})", R"({"uselist": {}})", R"({"uselist": [1, "x", null]})"}) {
        const auto table = ParseJson(bad);
        stage.EventManager().Init(&table);
        EXPECT_EQ(stage.EventManager().QueueCount(), 0u) << bad;
    }
}

// A restored event that no handler takes waits its turn like any other and is then dropped with
// the queue's warning; the events after it still show.
TEST_F(EventManagerTest, ARestoredEventWithoutHandlerIsDroppedWhenItsTurnComes)
{
    StageManager& stage = RunningStage();
    AddHandler(stage, "LevelUp");
    const auto saved = ParseJson(R"({"uselist": [{"name": "Nothing", "args": {}}, {"name": "LevelUp", "args": {}},
                                                 {"name": "Nothing", "args": {}}]})");
    stage.EventManager().Init(&saved);
    EXPECT_EQ(stage.EventManager().Pack(), saved) << "restored whole, in order";
    EXPECT_EQ(Logged(LogLevel::Warn, "MsgManager:没有找到事件Nothing对应处理函数"), 0) << "not before its turn";

    Step(0.1f);
    EXPECT_EQ(Logged(LogLevel::Warn, "MsgManager:没有找到事件Nothing对应处理函数"), 1);
    EXPECT_EQ(Title(), "LevelUp");
    ASSERT_TRUE(driver.Click(MiddleButton));
    // The second unhandled event is reached only after LevelUp's click and the pause, so its
    // warning raises the count from 1 to 2 here and not earlier.
    Step(0.6f);
    Step(0.1f);
    EXPECT_EQ(Logged(LogLevel::Warn, "MsgManager:没有找到事件Nothing对应处理函数"), 2);
    EXPECT_EQ(stage.State(), StageState::Work) << "the last one dropped in the same frame";
    EXPECT_EQ(ParseJson(Velmora::Base::WriteJson(stage.EventManager().Pack())), ParseJson(R"({"uselist": []})"));
}

} // namespace
} // namespace StageTest
