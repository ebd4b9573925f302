/*
 * Checks the behaviour that triggers and event handlers share, and the record that carries an
 * event's name and arguments. Cases that need a game take it from RunningStage(), then work a
 * trigger by hand, or post an event and step the driver until its popup shows. Hook calls are read
 * back from the fixture's journal. The record case needs no stage: it packs one EventInfo and
 * restores others from the result.
 */
#include "../StageFixture.h"

#include "Scripts/Base/TableValue.h"

namespace StageTest {
namespace {

using Velmora::Base::ParseJson;
using Velmora::Event::EventInfo;

class EventBasesTest : public StageTestBase {};

// Gate: today is closed when any TriggerPoint row names today's month and day, whatever its year.
class GateProbe : public Velmora::Event::CommonTrigger {
public:
    using CommonTrigger::CommonTrigger;
    // Asks the inherited date check directly, without going through Start, Work and Stop.
    bool Gate() { return OnCheck(); }
};

TEST_F(EventBasesTest, StartWorkAndStopAroundTheHooks)
{
    StageManager& stage = RunningStage();
    RecordTrigger& trigger = AddTrigger(stage, "Spring");
    trigger.Work();
    EXPECT_TRUE(journal.empty()) << "an idle trigger does not work";
    trigger.Stop();
    EXPECT_FALSE(trigger.IsWork());
    EXPECT_EQ(journal, (Journal{"Spring:Stop@10701"})) << "stop runs on an idle trigger too";
    trigger.Start();
    EXPECT_TRUE(trigger.IsWork());
    trigger.Work();
    // Comparing the last entry alone leaves open what Start() itself writes to the journal.
    EXPECT_EQ(journal.back(), "Spring:Work@10701");
}

TEST_F(EventBasesTest, ThePointDateGate)
{
    StageManager& stage = RunningStage();
    GateProbe probe(stage.SchoolInfo(), stage.EventManager());
    const struct {
        std::int32_t year, month, day;
        bool open;
    } cases[] = {
        {2, 3, 15, false}, {5, 3, 15, false}, // month and day of a row, any year
        {1, 7, 3, false},                     // a row limited to even years still gates odd ones
        {1, 3, 16, true},  {1, 5, 1, true},   // rows with month -1 gate nothing
        {1, 6, 30, true},                     // month 6 with day -1 matches no day
    };
    for (const auto& c : cases) {
        // The clock moves under a probe built once, so the gate has to read the date at each call
        // and not at construction.
        stage.TimeManager().Init(c.year, c.month, c.day);
        EXPECT_EQ(probe.Gate(), c.open) << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST_F(EventBasesTest, FinishLeavesACleanPopupForTheNextHandler)
{
    StageManager& stage = RunningStage();
    stage.EventManager().Reset();
    AddHandler(stage, "LevelUp", {Fault::None, true});
    Post(stage, "LevelUp");
    Step(0.1f);
    PopupControl* popup = stage.PopupPanel->GetComponent<PopupControl>();
    // The prompt and the left button are set by hand to give the finishing event something to
    // clear.
    popup->SetPrompt("资金不足");
    popup->SetButton(PopupButton::Left, "否", [] {});
    EXPECT_EQ(driver.TextOf("Stage/PopupPanel/Dialog/Middle/Label"), "好");
    EXPECT_EQ(driver.TextOf("Stage/PopupPanel/Dialog/Content"), "校长大人:\n\u3000\u3000事件{0}");
    ASSERT_TRUE(driver.Click(MiddleButton));
    // Finishing hides the panel. Showing it again makes the check below depend on the nodes
    // themselves and not on a hidden parent.
    stage.PopupPanel->SetActive(true);
    for (const char* node : {"Left", "Middle", "Right", "Prompt", "Close"})
        EXPECT_FALSE(driver.IsActive(std::string("Stage/PopupPanel/Dialog/") + node)) << node;
}

TEST_F(EventBasesTest, EventRecordsReadAndKeepTheirArguments)
{
    EventInfo info;
    info.SetName("LevelUp");
    info.SetInt("old_level", 2);
    info.Args()["text"] = "7";
    info.Args()["info"] = Velmora::Base::Table::object();
    EXPECT_EQ(info.GetInt("old_level"), 2);
    EXPECT_EQ(info.GetInt("text"), 7) << "a number restored as text reads alike";
    EXPECT_EQ(info.GetInt("absent", -1), -1);
    // A value that is present but is no number throws; the default is for a missing key.
    EXPECT_THROW(info.GetInt("info"), Velmora::Base::ValueError);

    const auto packed = info.Pack();
    EventInfo copy;
    copy.Init(&packed);
    EXPECT_EQ(copy.Pack(), packed);

    const struct {
        const char* table;
        const char* name;
        const char* args;
    } cases[] = {
        {R"({"args": {"a": 1}})", "LevelUp", R"({"a": 1})"},                       // no name: the name stays
        {R"({"name": "X"})", "X", R"({"old_level": 2, "text": "7", "info": {}})"}, // no args: they stay
        {R"({"name": "Y", "args": [1]})", "Y", R"({})"},                           // args of the wrong kind: empty
    };
    for (const auto& c : cases) {
        EventInfo record;
        record.Init(&packed);
        const auto table = ParseJson(c.table);
        // The second Init lies over the first, so a key missing from the table shows what is kept:
        // {"name": "X"} renames the record and leaves its three arguments.
        record.Init(&table);
        EXPECT_EQ(record.Name(), c.name) << c.table;
        EXPECT_EQ(record.Args(), ParseJson(c.args)) << c.table;
    }
}

} // namespace
} // namespace StageTest
