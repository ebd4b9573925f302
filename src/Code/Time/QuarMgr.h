#pragma once
// A calendar of quarters: year * 100 + quarter, the quarter counted from 1 to 4.
#include "Code/Time/YearCycle.h"

class QuarMgr : public YearCycle {
public:
    QuarMgr() : YearCycle(4) {}
    std::int32_t CurrentQuar() const { return Part(); }
    DateChangeEvent& OnQuarChange() { return OnPartChange(); }
};
