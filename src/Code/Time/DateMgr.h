#pragma once
// A calendar of days, advanced one day per Work(). Month numbers outside 1 to 12 have February's
// length and never turn into a new year; nothing is validated.
#include <cstdint>

#include "Code/Time/ITimeMgr.h"

class DateMgr : public ITimeMgr {
public:
    std::int32_t CurrentYear() const { return _current_year; }
    std::int32_t CurrentMonth() const { return _current_month; }
    std::int32_t CurrentDay() const { return _current_day; }
    // year * 10000 + month * 100 + day
    std::int32_t CurrentDate() const override { return _current_date; }

    DateChangeEvent& OnDayChange() { return _onDayChange; }
    DateChangeEvent& OnMonthChange() { return _onMonthChange; }
    DateChangeEvent& OnYearChange() { return _onYearChange; }

    // Set the date without raising events.
    void Init(std::int32_t date);
    void Init(std::int32_t year, std::int32_t month, std::int32_t day);

    // The date is stored before any event runs; a year step raises year, month and day events,
    // a month step month and day events, a day step the day event.
    void Work();

    std::int32_t GetDayByYear() const { return GetDayByYear(_current_year); }
    static std::int32_t GetDayByYear(std::int32_t year);
    std::int32_t GetDayByMonth() const { return GetDayByMonth(_current_year, _current_month); }
    std::int32_t GetDayByMonth(std::int32_t month) const { return GetDayByMonth(_current_year, month); }
    static std::int32_t GetDayByMonth(std::int32_t year, std::int32_t month);
    // Days of the current year after the current day.
    std::int32_t GetSurplusDay() const;

private:
    std::int32_t _current_year = 0;
    std::int32_t _current_month = 0;
    std::int32_t _current_day = 0;
    std::int32_t _current_date = 0;
    DateChangeEvent _onDayChange;
    DateChangeEvent _onMonthChange;
    DateChangeEvent _onYearChange;
};
