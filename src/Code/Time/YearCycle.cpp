/*
 * Advances a position made of a year and a part, keeping its packed integer in step and raising
 * events only once both are settled.
 */
#include "Code/Time/YearCycle.h"

#include "Code/Time/TimeTool.h"
#include "Scripts/Base/SafeMath.h"

using Velmora::Base::WrapAdd;

void YearCycle::Init(std::int32_t date)
{
    TimeTool::IntToDate(date, _current_year, _current_part);
    _current_date = date;
}

void YearCycle::Init(std::int32_t year, std::int32_t part, std::int32_t)
{
    _current_year = year;
    _current_part = part;
    _current_date = TimeTool::DateToInt(year, part);
}

void YearCycle::Work()
{
    // Decided before the part changes, and used again for the events. With 4 parts, 202404 leads
    // to 202501.
    const bool newYear = WrapAdd(_current_part, 1) > _parts;
    if (newYear) {
        _current_year = WrapAdd(_current_year, 1);
        _current_part = 1;
    } else {
        _current_part = WrapAdd(_current_part, 1);
    }
    _current_date = TimeTool::DateToInt(_current_year, _current_part);
    if (newYear) _onYearChange.Raise();
    _onPartChange.Raise();
}
