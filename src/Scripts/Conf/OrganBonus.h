#pragma once
// The organisation's bonus after the high-school exam, by school level. Rows of "Config/organ_bonus".
#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Cells.h"
#include "Scripts/Conf/Containers.h"

namespace Velmora::Conf {

class OrganBonus {
public:
    explicit OrganBonus(const Base::Table& row)
        : level(Cells::Int(row, "level")), money(Cells::Int(row, "money")),
          admits(Cells::PairedInts(row, "admits", "moneys", "OrganBonuss[" + std::to_string(level) + "].admits"))
    {}

    int level;                // school level
    int money;                // base bonus money
    ConfMap<int, int> admits; // per admission class, money per admitted student
};

} // namespace Velmora::Conf
