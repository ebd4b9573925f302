#pragma once
// A band of the organisation's feeling. Rows of "Config/organise_feel".
#include <string>

#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Cells.h"

namespace Velmora::Conf {

class OrganiseFeel {
public:
    explicit OrganiseFeel(const Base::Table& row)
        : level(Cells::Int(row, "level")), name(Cells::Text(row, "name")), down_feel(Cells::Int(row, "down_feel")),
          up_feel(Cells::Int(row, "up_feel")), bonus_add(Cells::Int(row, "bonus_add"))
    {}

    int level;        // band level
    std::string name; // band name
    int down_feel;    // lowest feeling
    int up_feel;      // highest feeling
    int bonus_add;    // percent added to the organisation bonus
};

} // namespace Velmora::Conf
