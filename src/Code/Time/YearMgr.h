/*
 * Counts years in a 32-bit number: Init sets it without raising the event, while Work moves it on
 * by one and then raises the event, so handlers already read the new year.
 */
#pragma once
// A calendar of years; its position is the year itself.
#include <cstdint>

#include "Code/Time/ITimeMgr.h"
#include "Scripts/Base/SafeMath.h"

class YearMgr : public ITimeMgr {
public:
    std::int32_t CurrentYear() const { return _current_year; }
    std::int32_t CurrentDate() const override { return _current_year; }
    DateChangeEvent& OnYearChange() { return _onYearChange; }

    void Init(std::int32_t year) { _current_year = year; }
    void Work()
    {
        _current_year = Velmora::Base::WrapAdd(_current_year, 1);
        _onYearChange.Raise();
    }

private:
    std::int32_t _current_year = 0;
    DateChangeEvent _onYearChange;
};
