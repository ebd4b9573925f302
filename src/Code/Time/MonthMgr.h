#pragma once
// A calendar of months: year * 100 + month.
#include "Code/Time/YearCycle.h"

class MonthMgr : public YearCycle {
public:
    MonthMgr() : YearCycle(12) {}
    std::int32_t CurrentMonth() const { return Part(); }
    DateChangeEvent& OnMonthChange() { return OnPartChange(); }
};
