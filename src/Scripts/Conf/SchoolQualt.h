#pragma once
// A donation band on the school's historical quality. Rows of "Config/school_qualt".
#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Cells.h"

namespace Velmora::Conf {

class SchoolQualt {
public:
    explicit SchoolQualt(const Base::Table& row)
        : down_limit(Cells::Int(row, "down_limit")), up_limit(Cells::Int(row, "up_limit")),
          wish_ratio(Cells::Int(row, "wish_ratio"))
    {}

    int down_limit; // lower bound
    int up_limit;   // upper bound
    int wish_ratio; // donation ratio, percent of money type 1
};

} // namespace Velmora::Conf
