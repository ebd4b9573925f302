#pragma once
// Bonus after a school exam, by school level. Rows of "Config/test_bonus".
#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Cells.h"

namespace Velmora::Conf {

class TestBonus {
public:
    explicit TestBonus(const Base::Table& row)
        : level(Cells::Int(row, "level")), money(Cells::Int(row, "money")), feel(Cells::Int(row, "feel"))
    {}

    int level; // school level
    int money; // bonus money per counted result
    int feel;  // feeling change of the bonus
};

} // namespace Velmora::Conf
