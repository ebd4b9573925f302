#pragma once
// A calendar that counts a year in a fixed number of parts (months, quarters), advanced one part
// per Work(). Its position is year * 100 + part.
#include <cstdint>

#include "Code/Time/ITimeMgr.h"

class YearCycle : public ITimeMgr {
public:
    std::int32_t CurrentYear() const { return _current_year; }
    std::int32_t CurrentDate() const override { return _current_date; }
    DateChangeEvent& OnYearChange() { return _onYearChange; }

    // Set the position without raising events.
    void Init(std::int32_t date);
    // day plays no part.
    void Init(std::int32_t year, std::int32_t part, std::int32_t day);

    // After the last part comes the first of the next year: the year event, then the part event.
    void Work();

protected:
    explicit YearCycle(std::int32_t parts) : _parts(parts) {}

    std::int32_t Part() const { return _current_part; }
    DateChangeEvent& OnPartChange() { return _onPartChange; }

private:
    std::int32_t _parts;
    std::int32_t _current_year = 0;
    std::int32_t _current_part = 0;
    std::int32_t _current_date = 0;
    DateChangeEvent _onPartChange;
    DateChangeEvent _onYearChange;
};
