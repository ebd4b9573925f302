#pragma once
// A money amount by school level and money type. Rows of "Config/school_money".
#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Cells.h"

namespace Velmora::Conf {

class SchoolMoney {
public:
    explicit SchoolMoney(const Base::Table& row)
        : level(Cells::Int(row, "level")), type(Cells::Int(row, "type")), value(Cells::Int(row, "value")),
          kind(Cells::Int(row, "kind"))
    {}

    int level; // school level
    int type;  // money type; 1 is the donation base
    int value; // the amount
    int kind;  // 1: per student; 2: per teacher; other: unchanged
};

} // namespace Velmora::Conf
