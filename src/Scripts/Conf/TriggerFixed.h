#pragma once
// A trigger that runs over a fixed stretch of every year. Rows of "Config/trigger_fixed".
#include <string>

#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Cells.h"

namespace Velmora::Conf {

class TriggerFixed {
public:
    explicit TriggerFixed(const Base::Table& row)
        : key(Cells::Text(row, "key")), begin_month(Cells::Int(row, "begin_month")),
          begin_day(Cells::Int(row, "begin_day")), end_month(Cells::Int(row, "end_month")),
          end_day(Cells::Int(row, "end_day"))
    {}

    std::string key; // name of the registered trigger
    int begin_month; // start month
    int begin_day;   // start day
    int end_month;   // stop month
    int end_day;     // stop day
};

} // namespace Velmora::Conf
