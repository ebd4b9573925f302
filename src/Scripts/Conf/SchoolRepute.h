#pragma once
// A repute band. Rows of "Config/school_repute".
#include <string>

#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Cells.h"

namespace Velmora::Conf {

class SchoolRepute {
public:
    explicit SchoolRepute(const Base::Table& row)
        : level(Cells::Int(row, "level")), name(Cells::Text(row, "name")), down_repute(Cells::Int(row, "down_repute")),
          up_repute(Cells::Int(row, "up_repute")), enroll_add(Cells::Int(row, "enroll_add")),
          prestige(Cells::Int(row, "prestige")), score(Cells::Int(row, "score")),
          spread_limit(Cells::Int(row, "spread_limit")), money_point(Cells::Int(row, "money_point"))
    {}

    int level;        // repute level
    std::string name; // its name
    int down_repute;  // lowest repute of the band
    int up_repute;    // highest repute of the band
    int enroll_add;   // percent added to the planned intake
    int prestige;     // prestige the band adds
    int score;        // score the band adds
    int spread_limit; // repute up to which publicity can raise the school
    int money_point;  // money per repute point raised
};

} // namespace Velmora::Conf
