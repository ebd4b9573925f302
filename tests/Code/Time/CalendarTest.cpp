/*
 * Steps day, month, quarter and year calendars forward and checks the resulting dates and the
 * change events raised on the way. Work advances a calendar by one unit; listeners write down the
 * date they see, so the log records both the order of events and the state at that moment. Dates
 * are packed as decimal digits, for example 20240301 for a day and 202403 for a month.
 */
#include <gtest/gtest.h>

#include <string>

#include "Code/Time/DateMgr.h"
#include "Code/Time/MonthMgr.h"
#include "Code/Time/QuarMgr.h"
#include "Code/Time/YearMgr.h"

namespace {

// Logs each event with the date the calendar shows while it runs.
template <typename Calendar>
void Listen(Calendar& c, DateChangeEvent& event, const char* tag, std::string& log)
{
    // The calendar and the log are captured by reference and have to outlive the event's use of
    // this listener.
    event.Add([&c, &log, tag] { log += std::string(tag) + std::to_string(c.CurrentDate()) + " "; });
}

} // namespace

TEST(Calendars, DateMgrSteps)
{
    struct Case {
        std::int32_t y, m, d;
        std::int32_t next;
        const char* events;
    };
    // Every event of a step shows the final date, so the whole date is updated before the first
    // event goes out, and year comes before month before day. 2000 has a 29 February because it
    // divides by 400; 1900 divides only by 100 and has none.
    const Case cases[] = {
        {2023, 12, 31, 20240101, "Y20240101 M20240101 D20240101 "},
        {2024, 2, 28, 20240229, "D20240229 "},
        {2023, 2, 28, 20230301, "M20230301 D20230301 "},
        {2000, 2, 28, 20000229, "D20000229 "},
        {1900, 2, 28, 19000301, "M19000301 D19000301 "},
        {2024, 4, 30, 20240501, "M20240501 D20240501 "},
        {2024, 5, 30, 20240531, "D20240531 "},
        {2024, 4, 31, 20240501, "M20240501 D20240501 "},  // past the month's end
        {2024, 13, 29, 20241401, "M20241401 D20241401 "}, // February's length, no new year
    };
    for (const auto& c : cases) {
        DateMgr cal;
        // The start date is set before the listeners are added, so the log holds nothing but the
        // events of the single step.
        cal.Init(c.y, c.m, c.d);
        std::string log;
        Listen(cal, cal.OnYearChange(), "Y", log);
        Listen(cal, cal.OnMonthChange(), "M", log);
        Listen(cal, cal.OnDayChange(), "D", log);
        cal.Work();
        EXPECT_EQ(cal.CurrentDate(), c.next) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(log, c.events) << c.y << "-" << c.m << "-" << c.d;
    }
}

TEST(Calendars, NewDateMgrCountsMonthZeroAsALeapFebruary)
{
    DateMgr cal;
    EXPECT_EQ(cal.CurrentDate(), 0);
    int months = 0;
    cal.OnMonthChange().Add([&] { ++months; });
    // Year 0 divides by 400 and month 0 gets February's length, so days run from 0 up to 29. The
    // thirtieth step gives year 0, month 1, day 1, packed as 101.
    for (int i = 0; i < 29; ++i) cal.Work();
    EXPECT_EQ(cal.CurrentDay(), 29);
    EXPECT_EQ(months, 0);
    cal.Work();
    EXPECT_EQ(cal.CurrentDate(), 101);
    EXPECT_EQ(months, 1);
}

TEST(Calendars, DateMgrQueries)
{
    DateMgr cal;
    cal.Init(20240315);
    EXPECT_EQ(cal.CurrentYear(), 2024);
    EXPECT_EQ(cal.CurrentMonth(), 3);
    EXPECT_EQ(cal.CurrentDay(), 15);
    EXPECT_EQ(DateMgr::GetDayByMonth(2023, 4), 30);
    EXPECT_EQ(DateMgr::GetDayByMonth(2023, 5), 31);
    EXPECT_EQ(DateMgr::GetDayByMonth(2024, 2), 29);
    EXPECT_EQ(DateMgr::GetDayByMonth(1900, 2), 28);
    // Without a year argument the calendar's own year is used, here the leap year 2024.
    EXPECT_EQ(cal.GetDayByMonth(2), 29);
    EXPECT_EQ(cal.GetDayByYear(), 366);
    EXPECT_EQ(DateMgr::GetDayByYear(2023), 365);

    // The rest of the current month plus the full months up to December. 1 January 2024 leaves 366
    // - 1 = 365. Month 0 counts 28 days in 2023, so its first day leaves 27 and then the 365 of
    // months 1 to 12; month -1 adds one more such 28.
    const struct {
        std::int32_t y, m, d, surplus;
    } surplus[] = {
        {2023, 12, 31, 0}, {2024, 1, 1, 365}, {2023, 1, 1, 364}, {2023, 0, 1, 27 + 365}, {2023, -1, 1, 27 + 28 + 365}};
    for (const auto& s : surplus) {
        cal.Init(s.y, s.m, s.d);
        EXPECT_EQ(cal.GetSurplusDay(), s.surplus) << s.y << "-" << s.m;
    }
    // Extreme positions wrap like 32-bit arithmetic instead of overflowing.
    cal.Init(INT32_MAX, INT32_MIN, INT32_MAX);
    // No result is compared; the check is that both calls complete.
    cal.Work();
    cal.GetSurplusDay();
}

TEST(Calendars, MonthQuarterAndYear)
{
    MonthMgr months;
    months.Init(202312);
    std::string log;
    Listen(months, months.OnYearChange(), "Y", log);
    Listen(months, months.OnMonthChange(), "M", log);
    months.Work();
    EXPECT_EQ(log, "Y202401 M202401 ");
    // A new start date keeps the listeners already added, which is why the next step is still
    // logged.
    months.Init(202305);
    log.clear();
    months.Work();
    EXPECT_EQ(log, "M202306 ");
    months.Init(2024, 5, 17);
    // The day given to Init is dropped, since the month calendar packs only year and month.
    EXPECT_EQ(months.CurrentDate(), 202405);
    EXPECT_EQ(months.CurrentMonth(), 5);

    QuarMgr quarters;
    quarters.Init(2023, 4, 0);
    log.clear();
    Listen(quarters, quarters.OnYearChange(), "Y", log);
    Listen(quarters, quarters.OnQuarChange(), "Q", log);
    quarters.Work();
    // Quarter 4 rolls over to quarter 1 of the next year, and the year event again comes first.
    EXPECT_EQ(log, "Y202401 Q202401 ");
    EXPECT_EQ(quarters.CurrentQuar(), 1);
    quarters.Init(202302);
    quarters.Work();
    EXPECT_EQ(quarters.CurrentDate(), 202303);

    YearMgr years;
    years.Init(7);
    int raised = 0;
    years.OnYearChange().Add([&] { ++raised; });
    years.Work();
    EXPECT_EQ(years.CurrentYear(), 8);
    EXPECT_EQ(years.CurrentDate(), 8);
    EXPECT_EQ(raised, 1);
}
