#pragma once
// Publicity after the high-school exam, by school level. Rows of "Config/htest_spread".
#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Cells.h"
#include "Scripts/Conf/Containers.h"

namespace Velmora::Conf {

class HtestSpread {
public:
    explicit HtestSpread(const Base::Table& row)
        : level(Cells::Int(row, "level")), first_money(Cells::Int(row, "first_money")),
          first_repute(Cells::Int(row, "first_repute")), admit_money(Cells::Int(row, "admit_money")),
          admit_repute(Cells::Int(row, "admit_repute")),
          admits(Cells::PairedFloats(row, "admits", "reputes", "HtestSpreads[" + std::to_string(level) + "].admits"))
    {}

    int level;                  // school level
    int first_money;            // money to publicise the top scorer
    int first_repute;           // repute gained by it
    int admit_money;            // money to publicise the admissions
    int admit_repute;           // base repute gained by it
    ConfMap<int, float> admits; // per admission class, repute per admitted student
};

} // namespace Velmora::Conf
