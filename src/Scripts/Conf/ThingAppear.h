#pragma once
// A band of an event's limit value with its chance and durations. Rows of "Config/thing_appear".
#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Cells.h"

namespace Velmora::Conf {

class ThingAppear {
public:
    explicit ThingAppear(const Base::Table& row)
        : id(Cells::Int(row, "id")), down_limit(Cells::Int(row, "down_limit")), up_limit(Cells::Int(row, "up_limit")),
          rate(Cells::Int(row, "rate")), keep_down(Cells::Int(row, "keep_down")), keep_up(Cells::Int(row, "keep_up")),
          result_down(Cells::Int(row, "result_down")), result_up(Cells::Int(row, "result_up"))
    {}

    int id;          // event id
    int down_limit;  // lower bound
    int up_limit;    // upper bound
    int rate;        // chance in percent
    int keep_down;   // fewest days the event stays open
    int keep_up;     // most days it stays open
    int result_down; // fewest days until its result
    int result_up;   // most days until its result
};

} // namespace Velmora::Conf
