#pragma once
// A sponsor tier at a school level. Rows of "Config/school_sponsor".
#include <string>

#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Cells.h"

namespace Velmora::Conf {

class SchoolSponsor {
public:
    explicit SchoolSponsor(const Base::Table& row)
        : school_level(Cells::Int(row, "school_level")), level(Cells::Int(row, "level")),
          money(Cells::Int(row, "money")), prompt(Cells::Text(row, "prompt"))
    {}

    int school_level;   // school level
    int level;          // sponsor tier
    int money;          // money granted
    std::string prompt; // text shown when granted: {0} sponsor name, {1} amount text
};

} // namespace Velmora::Conf
