#pragma once
// A group of buildings that a new school starts with. Rows of "Config/hardware_init".
#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Cells.h"

namespace Velmora::Conf {

class HardwareInit {
public:
    explicit HardwareInit(const Base::Table& row)
        : kind(Cells::Int(row, "kind")), level(Cells::Int(row, "level")), count(Cells::Int(row, "count"))
    {}

    int kind;  // hardware kind
    int level; // level of the buildings
    int count; // number of buildings
};

} // namespace Velmora::Conf
