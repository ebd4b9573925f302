#pragma once
// An advertising spend that the player can choose at a school level. Rows of "Config/enroll_spend".
#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Cells.h"

namespace Velmora::Conf {

class EnrollSpend {
public:
    explicit EnrollSpend(const Base::Table& row)
        : school_level(Cells::Int(row, "school_level")), spend(Cells::Int(row, "spend")),
          add_ratio(Cells::Int(row, "add_ratio"))
    {}

    int school_level; // school level
    int spend;        // the spend amount
    int add_ratio;    // percent added to the intake
};

} // namespace Velmora::Conf
