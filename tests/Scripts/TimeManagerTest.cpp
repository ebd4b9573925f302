/*
 * Drives the game clock both by frames and by direct calls, and checks when a day passes, which
 * events it raises and how dates map to integer codes. A code is year * 10000 + month * 100 + day,
 * so 10702 is day 2 of month 7 in year 1. Tests on day length run a stage in state Work and let
 * frames add up, while tests on calendar rules place the date with Init and call IncreaseDay
 * themselves. Event tests collect the callbacks in a Journal and compare it whole, so an extra or
 * misplaced event fails too.
 */
#include "StageFixture.h"

#include "Scripts/Base/TableValue.h"
#include "Scripts/SaveItem.h"
#include "Scripts/TimeManager.h"

namespace StageTest {
namespace {

class TimeManagerTest : public StageTestBase {};

// Frames of the given length in state Work until the next day passes; the count of frames.
int FramesPerDay(TimeManager& clock, float frame)
{
    // The loop stops at the first change of date, so the count includes the frame that completed
    // the day. With no change in 1000 frames the result is -1, which fails the lower bounds of the
    // caller.
    const std::int32_t start = DateOf(clock);
    for (int n = 1; n <= 1000; ++n) {
        Engine::Application::Step(frame);
        if (DateOf(clock) != start) return n;
    }
    return -1;
}

TEST_F(TimeManagerTest, DayLengthSetsTheFramesPerDay)
{
    StageManager& stage = RunningStage();
    TimeManager& clock = stage.TimeManager();
    // A day lasts one second here, thus 30 frames of 1/30 s. The float sum may fall just short of
    // 1, so a 31st frame is accepted; at half a second the same holds for 15 and 16.
    const int normal = FramesPerDay(clock, 1.0f / 30.0f);
    EXPECT_GE(normal, 30);
    EXPECT_LE(normal, 31);
    clock.Set(0.5f);
    const int fast = FramesPerDay(clock, 1.0f / 30.0f);
    EXPECT_GE(fast, 15);
    EXPECT_LE(fast, 16);
}

TEST_F(TimeManagerTest, ALongFramePassesOneDayAndCarriesNothingOver)
{
    StageManager& stage = RunningStage();
    TimeManager& clock = stage.TimeManager();
    // Five seconds in one go still pass a single day. The other four are dropped: 0.9 s more
    // leaves the date alone, and the last 0.1 s completes a fresh second.
    Step(5.0f);
    EXPECT_EQ(DateOf(clock), 10702);
    Step(0.9f);
    EXPECT_EQ(DateOf(clock), 10702);
    Step(0.1f);
    EXPECT_EQ(DateOf(clock), 10703);
}

TEST_F(TimeManagerTest, AnyOtherStateDropsThePartOfADayCounted)
{
    StageManager& stage = RunningStage();
    TimeManager& clock = stage.TimeManager();
    for (StageState held :
         {StageState::Init, StageState::Guide, StageState::Pause, StageState::Popup, StageState::Special}) {
        const std::int32_t start = DateOf(clock);
        // If these 0.9 s survived the held state, the 0.9 s after the return to Work would add up
        // to 1.8 and pass a day.
        Step(0.9f);
        stage.SetState(held);
        Step(5.0f);
        EXPECT_EQ(DateOf(clock), start) << static_cast<int>(held);
        stage.SetState(StageState::Work);
        Step(0.9f);
        EXPECT_EQ(DateOf(clock), start) << "the count restarted from 0";
        Step(0.1f);
        EXPECT_NE(DateOf(clock), start);
    }
}

TEST_F(TimeManagerTest, MonthEndsAndLeapYears)
{
    StageManager& stage = MakeStage();
    TimeManager& clock = stage.TimeManager();
    const struct {
        std::int32_t year, month, day, next;
    } cases[] = {
        {4, 2, 28, 40229}, {100, 2, 28, 1000301}, {400, 2, 28, 4000229}, {1, 2, 28, 10301},
        {1, 4, 30, 10501}, {3, 12, 31, 40101},    {2, 7, 31, 20801},     {2, 8, 30, 20831},
    };
    // Years 4 and 400 get a 29 February, while 100 and 1 go straight to 1 March.
    for (const auto& c : cases) {
        clock.Init(c.year, c.month, c.day);
        clock.IncreaseDay();
        EXPECT_EQ(clock.EncodeTime(), c.next) << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST_F(TimeManagerTest, EventsComeInOrderWithTheNewDateInPlace)
{
    StageManager& stage = MakeStage();
    TimeManager& clock = stage.TimeManager();
    Journal events;
    // The date is read when the event fires, so "year40101" proves that the year event already
    // sees the new date, before the month and day events follow.
    auto note = [&](const char* what) {
        return [&, what] { events.push_back(what + std::to_string(clock.EncodeTime())); };
    };
    clock.OnYearChange().Add(note("year"));
    clock.OnMonthChange().Add(note("month"));
    clock.OnDayChange().Add(note("day"));
    clock.Init(3, 12, 31);
    clock.IncreaseDay();
    clock.Init(3, 4, 30);
    clock.IncreaseDay();
    clock.IncreaseDay();
    EXPECT_EQ(events, (Journal{"year40101", "month40101", "day40101", "month30501", "day30501", "day30502"}));
}

TEST_F(TimeManagerTest, DateCodes)
{
    StageManager& stage = MakeStage();
    stage.TimeManager().Init(1, 7, 1);
    EXPECT_EQ(stage.TimeManager().EncodeTime(), 10701);
    std::int32_t y = 0, m = 0, d = 0;
    // 20231 splits into 2, 2 and 31. Decoding does not check the calendar, so 31 February comes
    // out as it went in.
    TimeManager::DecodeTime(20231, y, m, d);
    EXPECT_EQ((std::vector<std::int32_t>{y, m, d}), (std::vector<std::int32_t>{2, 2, 31}));
}

// A restored date outside the calendar must neither stall the clock nor count months past 12: a
// day past its month's end rolls on to the next month, a day 0 counts up to the first of its own
// (with no month event: the month did not change), year 0 turns into year 1.
TEST_F(TimeManagerTest, ADateOutsideTheCalendarFindsItsWayBack)
{
    StageManager& stage = MakeStage();
    TimeManager& clock = stage.TimeManager();
    Journal events;
    clock.OnYearChange().Add([&] { events.push_back("year"); });
    clock.OnMonthChange().Add([&] { events.push_back("month"); });
    clock.OnDayChange().Add([&] { events.push_back("day"); });
    const struct {
        std::int32_t year, month, day, next;
        Journal events;
    } cases[] = {
        {5, 13, 40, 60101, {"year", "month", "day"}}, {5, 6, 35, 50701, {"month", "day"}},
        {2, 2, 30, 20301, {"month", "day"}},          {5, 6, 0, 50601, {"day"}},
        {0, 12, 31, 10101, {"year", "month", "day"}},
    };
    for (const auto& c : cases) {
        // Emptied before Init, so an event raised by Init itself would also show up as a mismatch.
        events.clear();
        clock.Init(c.year, c.month, c.day);
        clock.IncreaseDay();
        EXPECT_EQ(clock.EncodeTime(), c.next) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(events, c.events) << c.year << "-" << c.month << "-" << c.day;
    }
}

// The calendar ends on the last day of its last year, the last date whose code fits 32 bits: the
// clock stops there, and a game saved on it loads again.
TEST_F(TimeManagerTest, TheClockStopsOnTheCalendarsLastDayAndItsSaveLoads)
{
    StageManager& stage = RunningStage();
    TimeManager& clock = stage.TimeManager();
    Journal events;
    clock.OnYearChange().Add([&] { events.push_back("year"); });
    clock.OnMonthChange().Add([&] { events.push_back("month"); });
    clock.OnDayChange().Add([&] { events.push_back("day"); });
    clock.Init(Velmora::Base::kLastYear, 12, 30);
    Step(1.0f);
    // Year 214748 gives 2147481231, below the 32-bit limit of 2147483647; 1 January of the next
    // year would be 2147490101, which no longer fits.
    ASSERT_EQ(clock.EncodeTime(), 2147481231);
    for (int day = 0; day < 3; ++day) Step(1.0f);
    clock.IncreaseDay();
    EXPECT_EQ(clock.EncodeTime(), 2147481231);
    EXPECT_EQ(events, Journal{"day"}) << "no day passes after the last";

    const Velmora::Base::Table saved = Velmora::Base::ParseJson(*stage.PackData().text);
    // A new game replaces the date first, so the final check can pass only if StartOld brings the
    // last day back from the save.
    stage.StartNew("另一所", false);
    stage.StartOld(SaveItem(1, clock.CurrentYear(), 12, 31, "x"), saved);
    EXPECT_EQ(DateOf(clock), 2147481231);
}

} // namespace
} // namespace StageTest
