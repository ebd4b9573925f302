#pragma once
// One level of a hardware kind; its effects are those of one building. Rows of
// "Config/hardware_level", attached to their HardwareKind.
#include <string>

#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Cells.h"
#include "Scripts/Conf/EffectObject.h"

namespace Velmora::Conf {

class HardwareLevel : public EffectObject {
public:
    explicit HardwareLevel(const Base::Table& row)
        : EffectObject(row), kind(Cells::Int(row, "kind")), level(Cells::Int(row, "level")),
          name(Cells::Text(row, "name")), next_level(Cells::Int(row, "next_level")),
          build_cost(Cells::Int(row, "build_cost")), keep_cost(Cells::Int(row, "keep_cost")),
          upgrade_cost(Cells::Int(row, "upgrade_cost")), uptop_cost(Cells::Int(row, "uptop_cost")),
          renew_cost(Cells::Int(row, "renew_cost")), destroy_add(Cells::Int(row, "destroy_add")),
          loan_value(Cells::Int(row, "loan_value")), build_day(Cells::Int(row, "build_day")),
          upgrade_day(Cells::Int(row, "upgrade_day")), renew_day(Cells::Int(row, "renew_day")),
          keep_year(Cells::Int(row, "keep_year")), prestige(Cells::Int(row, "prestige")),
          score(Cells::Int(row, "score"))
    {}

    int kind;         // kind id
    int level;        // level id within the kind
    std::string name; // level name, put before the kind's ("简易")
    int next_level;   // positive: can be upgraded (to level + 1)
    int build_cost;   // money to build one
    int keep_cost;    // monthly upkeep of one
    int upgrade_cost; // money to upgrade one from this level
    int uptop_cost;   // top-upgrade cost figure
    int renew_cost;   // money to renew one worn building
    int destroy_add;  // money returned when one is torn down
    int loan_value;   // loan value figure
    int build_day;    // days to build one
    int upgrade_day;  // days an upgrade takes
    int renew_day;    // days a renewal takes
    int keep_year;    // years before a building wears out
    int prestige;     // prestige of one building
    int score;        // score of one building
};

} // namespace Velmora::Conf
