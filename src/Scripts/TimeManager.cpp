/*
 * Adds up frame time and moves the date on by one day when a day's length is reached. Work does
 * the counting in _day_stamp and calls IncreaseDay, which settles the date fields before it raises
 * events. Init has to come first, since the date fields start at 0.
 */
#include "Scripts/TimeManager.h"

#include "Engine/Time.h"
#include "Scripts/Base/SafeMath.h"
#include "Scripts/StageManager.h"

using Velmora::Base::WrapAdd;
using Velmora::Base::WrapMul;

TimeManager::TimeManager(StageManager& manager, float day_length) : _day_length(day_length), _stage_manager(manager) {}

void TimeManager::Init(std::int32_t year, std::int32_t month, std::int32_t day)
{
    _current_year = year;
    _current_month = month;
    _current_day = day;
    // Must follow the three assignments, because EncodeTime reads those fields.
    _start_date = EncodeTime();
    _day_stamp = 0.0f;
}

void TimeManager::Work()
{
    if (_stage_manager.State() != StageState::Work) {
        _day_stamp = 0.0f;
        return;
    }
    _day_stamp += Engine::Time::deltaTime();
    if (_day_stamp >= _day_length) {
        _day_stamp = 0.0f;
        IncreaseDay();
    }
}

void TimeManager::IncreaseDay()
{
    const std::int32_t length = Velmora::Base::DaysInMonth(_current_year, _current_month);
    if (_current_day < length) {
        _current_day = _current_day + 1;
        DoDayChange();
        return;
    }
    // The calendar ends with its last year: no later date has a code, nor would its save load.
    if (_current_month >= 12 && _current_year >= Velmora::Base::kLastYear) return;
    // From 31 December of year 3 the date becomes 1 January of year 4, and the events follow in
    // the order year, month, day.
    _current_day = 1;
    // A restored date beyond December still turns the year rather than counting months on.
    if (_current_month >= 12) {
        _current_month = 1;
        _current_year = _current_year + 1;
        DoYearChange();
    } else {
        _current_month = _current_month + 1;
    }
    DoMonthChange();
    DoDayChange();
}

std::int32_t TimeManager::EncodeTime() const
{
    return WrapAdd(WrapAdd(WrapMul(_current_year, 10000), WrapMul(_current_month, 100)), _current_day);
}

// Undoes EncodeTime for two-digit months and days: 20200305 gives 2020, then 305 / 100 = 3, then
// 5.
void TimeManager::DecodeTime(std::int32_t time, std::int32_t& year, std::int32_t& month, std::int32_t& day)
{
    year = time / 10000;
    month = (time % 10000) / 100;
    day = time % 100;
}
