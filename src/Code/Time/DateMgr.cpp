/*
 * Steps a date one day at a time and tells how many days a month, a year or the rest of the year
 * holds. The date is kept both as parts and as one packed integer, and Init and Work must set the
 * two together. Work chooses the kind of step, changes the parts, repacks them and then raises the
 * events.
 */
#include "Code/Time/DateMgr.h"

#include "Code/Time/TimeTool.h"
#include "Scripts/Base/SafeMath.h"

using Velmora::Base::WrapAdd;

namespace {

bool IsLeap(std::int32_t year) { return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0); }

bool IsBig(std::int32_t m) { return m == 1 || m == 3 || m == 5 || m == 7 || m == 8 || m == 10 || m == 12; }
bool IsSmall(std::int32_t m) { return m == 4 || m == 6 || m == 9 || m == 11; }

} // namespace

void DateMgr::Init(std::int32_t date)
{
    TimeTool::IntToDate(date, _current_year, _current_month, _current_day);
    _current_date = date;
}

void DateMgr::Init(std::int32_t year, std::int32_t month, std::int32_t day)
{
    _current_year = year;
    _current_month = month;
    _current_day = day;
    _current_date = TimeTool::DateToInt(year, month, day);
}

void DateMgr::Work()
{
    enum class Step { Day, Month, Year } step;
    const std::int32_t next = WrapAdd(_current_day, 1);
    // Only December can end the year, and it has 31 days, so this branch alone tests for it: on
    // the 31st next is 32 and month + 1 is 13.
    if (IsBig(_current_month)) step = next < 32 ? Step::Day : (_current_month + 1 > 12 ? Step::Year : Step::Month);
    else step = next < GetDayByMonth() + 1 ? Step::Day : Step::Month;

    switch (step) {
    case Step::Day: _current_day = next; break;
    case Step::Month:
        _current_month = WrapAdd(_current_month, 1);
        _current_day = 1;
        break;
    case Step::Year:
        _current_year = WrapAdd(_current_year, 1);
        _current_month = 1;
        _current_day = 1;
        break;
    }
    _current_date = TimeTool::DateToInt(_current_year, _current_month, _current_day);

    // step is local, so a handler that calls Init does not change which events still follow.
    if (step == Step::Year) _onYearChange.Raise();
    if (step != Step::Day) _onMonthChange.Raise();
    _onDayChange.Raise();
}

std::int32_t DateMgr::GetDayByYear(std::int32_t year) { return IsLeap(year) ? 366 : 365; }

std::int32_t DateMgr::GetDayByMonth(std::int32_t year, std::int32_t month)
{
    if (IsBig(month)) return 31;
    if (IsSmall(month)) return 30;
    return IsLeap(year) ? 29 : 28;
}

std::int32_t DateMgr::GetSurplusDay() const
{
    // 64 bits keep the subtraction and month + 1 from overflowing. 15 November gives 30 - 15 = 15,
    // and December brings it to 46.
    std::int64_t total = static_cast<std::int64_t>(GetDayByMonth()) - _current_day;
    std::int64_t month = static_cast<std::int64_t>(_current_month) + 1;
    // Months numbered below 1 each have February's length; count them at once.
    if (month < 1) {
        // From month -2 up to 0 there are 1 - (-2) = 3 such months.
        total += (1 - month) * GetDayByMonth(_current_year, 2);
        month = 1;
    }
    for (; month <= 12; ++month) total += GetDayByMonth(_current_year, static_cast<std::int32_t>(month));
    return static_cast<std::int32_t>(total);
}
