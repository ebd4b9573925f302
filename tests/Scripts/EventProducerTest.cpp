/*
 * Checks on which dates the daily schedule starts, works and stops its triggers, and how their
 * running flags are saved and restored. Triggers added through AddTrigger write each hook call to
 * the inherited journal as key, hook and date; the fixture groups these lines by hook, so that a
 * test can compare whole lists of dates. A date is year * 10000 + month * 100 + day, so 10702 is 2
 * July of year 1. The days pass by stepping the stage one second at a time while it is at work.
 */
#include "StageFixture.h"

#include <algorithm>
#include <map>

#include "Scripts/Data/TeacherInfo.h"

namespace StageTest {
namespace {

using Engine::LogLevel;
using Velmora::Base::ParseJson;

class EventProducerTest : public StageTestBase {
protected:
    // Hook -> dates on which the trigger key ran it.
    std::map<std::string, std::vector<std::int32_t>> Hooks(const std::string& key) const
    {
        std::map<std::string, std::vector<std::int32_t>> hooks;
        for (const auto& line : journal) {
            // The colon belongs to the prefix, so a key does not match a longer key that begins
            // with it.
            if (line.rfind(key + ":", 0) != 0) continue;
            const auto at = line.find('@');
            // For key Monthly and the line Monthly:Start@10801 the hook begins at index 8 and is
            // 13 - 7 - 1 = 5 characters long, giving Start; the rest after the @ is the date
            // 10801.
            hooks[line.substr(key.size() + 1, at - key.size() - 1)].push_back(std::stoi(line.substr(at + 1)));
        }
        return hooks;
    }
    std::size_t Count(const std::string& key, const std::string& hook) const
    {
        auto hooks = Hooks(key);
        return hooks.count(hook) ? hooks[hook].size() : 0;
    }
};

// Two game years of days from 1 July of year 1: point dates, a window across the year end, a
// window whose days carry a point date, and a recruitment campaign.
TEST_F(EventProducerTest, TwoYearsOfSchedules)
{
    StageManager& stage = MakeStage();
    for (const char* key :
         {"Daily", "Monthly", "June7", "EvenYears", "Never", "Mar15", "Winter", "Spring", "TrainEmploy"})
        AddTrigger(stage, key);
    stage.StartNew("韦尔莫拉", true);
    stage.OnGuideCompleted();
    stage.SchoolInfo().TeacherInfo().StartEmploy(Velmora::Data::EmployType::Train);
    // Drops whatever was queued up to here, since a popup would hold the clock and the loop below
    // relies on each step being one day.
    stage.EventManager().Reset();
    int days = 0;
    // From 10701 to 30701 is 2 * 365 = 730 steps, as the calendar has no leap day. The bound of
    // 800 ends the test if the clock never lands on the last date.
    while (DateOf(stage.TimeManager()) != 30701) {
        Step(1.0f);
        ASSERT_EQ(stage.State(), StageState::Work) << "no trigger posts, so no popup";
        ASSERT_LT(++days, 800);
    }
    EXPECT_EQ(days, 730);

    EXPECT_EQ(Count("Daily", "Start"), 731u) << "every day, the start date included at the guide's end";
    EXPECT_EQ(Count("Daily", "Work"), 731u - 8) << "the gate closes the 8 point-dated days of the rows";
    EXPECT_EQ(Count("Daily", "Stop"), 731u);
    // Both 1 July of year 1 and 1 July of year 3 are in the run, so the firsts of the month number
    // 2 * 12 + 1 = 25.
    EXPECT_EQ(Hooks("Monthly")["Start"].size(), 25u);
    EXPECT_EQ(Hooks("June7")["Start"], (std::vector<std::int32_t>{20607, 30607}));
    // The run meets 3 July in years 1 and 2, and only the even year starts the trigger.
    EXPECT_EQ(Hooks("EvenYears")["Start"], (std::vector<std::int32_t>{20703}));
    EXPECT_TRUE(Hooks("Never").empty());
    EXPECT_EQ(Logged(LogLevel::Error, "Missing"), 731) << "an unregistered key is logged each day its row is reached";

    EXPECT_EQ(Hooks("Winter")["Start"], (std::vector<std::int32_t>{10901, 20901}));
    EXPECT_EQ(Hooks("Winter")["Stop"], (std::vector<std::int32_t>{20115, 30115}));
    const auto winter = Hooks("Winter")["Work"];
    // A window starts on its first day, stops on its last and works on the days between: 2 to 30
    // September is 29 days, then 31, 30 and 31, then 1 to 14 January is 14. That makes 135 a
    // winter and 270 in all.
    EXPECT_EQ(winter.size(), 2u * (29 + 31 + 30 + 31 + 14));
    EXPECT_EQ(winter.front(), 10902);
    EXPECT_TRUE(std::count(winter.begin(), winter.end(), 11231) && std::count(winter.begin(), winter.end(), 20101));
    EXPECT_EQ(std::count(winter.begin(), winter.end(), 20115), 0);
    EXPECT_EQ(winter.back(), 30114);

    const auto spring = Hooks("Spring")["Work"];
    // Each spring gives 30 + 30 + 30 - 1 = 89 working days, 178 over both years; the day taken off
    // is 15 March.
    EXPECT_EQ(spring.size(), 2u * (30 + 30 + 30 - 1));
    EXPECT_EQ(std::count(spring.begin(), spring.end(), 20315), 0) << "a point-dated day gates the window";
    EXPECT_EQ(std::count(spring.begin(), spring.end(), 20301), 0);

    // Opened on July 1: started the next day, worked daily (July 3 carries a point date, whatever
    // its year), stopped when the campaign's 30 days ran out.
    EXPECT_EQ(Hooks("TrainEmploy")["Start"], (std::vector<std::int32_t>{10702}));
    // Between the start on 2 July and the stop on 31 July lie 28 days; without 3 July, 27 remain
    // and the first is 10704.
    EXPECT_EQ(Hooks("TrainEmploy")["Work"].size(), 27u);
    EXPECT_EQ(Hooks("TrainEmploy")["Work"].front(), 10704);
    EXPECT_EQ(Hooks("TrainEmploy")["Stop"], (std::vector<std::int32_t>{10731}));
}

TEST_F(EventProducerTest, AFaultInOneRowSkipsOnlyThatRow)
{
    class Broken : public Velmora::Event::CommonTrigger {
    public:
        using CommonTrigger::CommonTrigger;

    protected:
        // The throw comes in the middle of the row, so the Stop that would clear the running flag
        // on the same day is not reached.
        void OnStart() override { throw std::runtime_error("broken trigger"); }
    };
    StageManager& stage = RunningStage();
    stage.EventProducer().RegisterTrigger("Daily", std::make_unique<Broken>(stage.SchoolInfo(), stage.EventManager()));
    AddTrigger(stage, "Monthly");
    stage.TimeManager().Init(1, 7, 31);
    Step(1.0f);
    EXPECT_EQ(Logged(LogLevel::Error, "broken trigger"), 1);
    EXPECT_TRUE(stage.EventProducer().GetEventTrigger("Daily")->IsWork()) << "the rest of the failed row is skipped";
    EXPECT_EQ(Count("Monthly", "Start"), 1u);
}

TEST_F(EventProducerTest, FlagsSaveAndRestoreWithoutHooks)
{
    StageManager& stage = RunningStage();
    AddTrigger(stage, "Winter").Start();
    AddTrigger(stage, "Spring");
    // Start has just written to the journal; clearing it lets the later check for an empty journal
    // cover reset and restore alone.
    journal.clear();
    EventProducer& producer = stage.EventProducer();
    const auto packed = producer.Pack();
    // The stage also carries the game's own triggers; these two are the ones under test.
    EXPECT_EQ(packed["flags"]["Winter"], "True");
    EXPECT_EQ(packed["flags"]["Spring"], "False");

    producer.Reset();
    EXPECT_FALSE(producer.GetEventTrigger("Winter")->IsWork());
    producer.Init(&packed);
    EXPECT_TRUE(producer.GetEventTrigger("Winter")->IsWork());
    EXPECT_TRUE(journal.empty()) << "neither reset nor restore runs a hook";

    // A value that is no boolean text leaves its trigger idle; the other flags still load.
    const auto odd = ParseJson(R"({"flags": {"Winter": "maybe", "Spring": "TRUE", "Other": "True"}})");
    // Flags are written as True or False but read without regard to case, and a name with no
    // registered trigger is passed over without creating one.
    producer.Init(&odd);
    EXPECT_FALSE(producer.GetEventTrigger("Winter")->IsWork());
    EXPECT_TRUE(producer.GetEventTrigger("Spring")->IsWork());
    EXPECT_EQ(producer.GetEventTrigger("Other"), nullptr);
    for (const char* value : {R"("")", "1", "null", R"({"x": 1})"}) {
        const auto noFlag = ParseJson(std::string(R"({"flags": {"Winter": )") + value + R"(, "Spring": "true"}})");
        producer.Init(&noFlag);
        EXPECT_FALSE(producer.GetEventTrigger("Winter")->IsWork()) << value;
        EXPECT_TRUE(producer.GetEventTrigger("Spring")->IsWork()) << value;
    }
    // Spring is still running from the last pass of the loop, so this shows that a null table sets
    // the flags back to idle and does not leave them as they were.
    producer.Init(nullptr);
    EXPECT_FALSE(producer.GetEventTrigger("Spring")->IsWork());
}

TEST_F(EventProducerTest, StopEmployStopsTheChannelsTrigger)
{
    StageManager& stage = RunningStage();
    AddTrigger(stage, "HeadEmploy").Start();
    stage.EventProducer().StopEmploy(Velmora::Data::EmployType::Head);
    // The call with 99 must not reach HeadEmploy, whose Stop count stays at 1.
    stage.EventProducer().StopEmploy(99);
    EXPECT_FALSE(stage.EventProducer().GetEventTrigger("HeadEmploy")->IsWork());
    EXPECT_EQ(Count("HeadEmploy", "Stop"), 1u);
}

} // namespace
} // namespace StageTest
