#pragma once
// A trigger that runs once on matching dates. Rows of "Config/trigger_point".
#include <string>

#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Cells.h"

namespace Velmora::Conf {

class TriggerPoint {
public:
    explicit TriggerPoint(const Base::Table& row)
        : key(Cells::Text(row, "key")), year(Cells::Int(row, "year")), month(Cells::Int(row, "month")),
          day(Cells::Int(row, "day"))
    {}

    std::string key; // name of the registered trigger
    int year;        // >= 1: only years divisible by it
    int month;       // month; negative: every month
    int day;         // day; negative with a negative month: every day
};

} // namespace Velmora::Conf
