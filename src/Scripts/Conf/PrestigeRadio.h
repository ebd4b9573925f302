#pragma once
// A category of the school's prestige. Rows of "Config/prestige_radio".
#include <string>

#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Cells.h"

namespace Velmora::Conf {

class PrestigeRadio {
public:
    explicit PrestigeRadio(const Base::Table& row)
        : kind(Cells::Int(row, "kind")), name(Cells::Text(row, "name")), radio(Cells::Int(row, "radio")),
          max(Cells::Int(row, "max")), year_limit(Cells::Int(row, "year_limit"))
    {}

    int kind;         // category (PrestigeType)
    std::string name; // category name
    int radio;        // ratio figure shown
    int max;          // cap on the prestige of the category
    int year_limit;   // past years counted
};

} // namespace Velmora::Conf
