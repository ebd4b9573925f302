#pragma once
// What the school model sees of the game clock: the date, and the day, month and year events.
#include <cstdint>

#include "Scripts/Base/Delegate.h"

namespace Velmora::Base {

// The clock's callback, without arguments.
using TimeEvent = Delegate<>;

class ITimeManager {
public:
    virtual ~ITimeManager() = default;
    virtual std::int32_t CurrentYear() const = 0;
    virtual std::int32_t CurrentMonth() const = 0;
    virtual std::int32_t CurrentDay() const = 0;
    // Raised once per passing game day, after that day's year and month events.
    virtual TimeEvent& OnDayChange() = 0;
    // Raised on day 1 of every month, before that day's day event.
    virtual TimeEvent& OnMonthChange() = 0;
    // Raised on 1 January, before the month event.
    virtual TimeEvent& OnYearChange() = 0;
    // The date the running game started on (a new game's first date, a loaded save's), as DateCode.
    virtual std::int32_t StartDate() const = 0;
};

// Every school opens on the first day of this month (a new game's first date).
constexpr std::int32_t FoundingYear = 1;
constexpr std::int32_t FoundingMonth = 7;

// Dates travel as integers yyyymmdd.
constexpr std::int32_t DateCode(std::int32_t year, std::int32_t month, std::int32_t day)
{
    return year * 10000 + month * 100 + day;
}

// Whether a month the school had has ended by today. A game started in the founding month (a new
// game, or a save of one) has none behind it until that month ends: the month before it the school
// did not exist. One that played into the founding month from an earlier date (a save may be dated
// before it) has.
inline bool AnyMonthEnded(const ITimeManager& clock)
{
    const bool founding_month = clock.CurrentYear() == FoundingYear && clock.CurrentMonth() == FoundingMonth;
    return !founding_month || clock.StartDate() < DateCode(FoundingYear, FoundingMonth, 1);
}

// Days in a month of the game calendar (Gregorian leap years).
constexpr std::int32_t DaysInMonth(std::int32_t year, std::int32_t month)
{
    switch (month) {
    case 4:
    case 6:
    case 9:
    case 11: return 30;
    case 2: return (year % 400 == 0 || (year % 4 == 0 && year % 100 != 0)) ? 29 : 28;
    default: return 31;
    }
}

// The calendar's years run from 1 to the last whose dates all fit their 32-bit code: the clock
// stops on its last day, so a game never plays past what it can load.
inline constexpr std::int32_t kLastYear = 214748;
static_assert(std::int64_t{kLastYear} * 10000 + 1231 <= INT32_MAX, "the last day's code fits 32 bits");
static_assert((std::int64_t{kLastYear} + 1) * 10000 + 101 > INT32_MAX, "the next year's first day's does not");

// A date a game can go on from: its month has the month's rows (bills, study days) and the date
// a 32-bit code that decodes back to it, as the score upload sends it and the ranking shows it
// (which leaves years 0 to kLastYear and days 0 to 99). A day outside its month, or year 0, is
// taken as it stands: the clock rolls on from it.
constexpr bool IsKeptDate(std::int32_t year, std::int32_t month, std::int32_t day)
{
    if (month < 1 || month > 12) return false;
    const std::int64_t code = std::int64_t{year} * 10000 + month * 100 + day;
    return code >= INT32_MIN && code <= INT32_MAX && code / 10000 == year && code % 10000 / 100 == month &&
           code % 100 == day;
}

} // namespace Velmora::Base
