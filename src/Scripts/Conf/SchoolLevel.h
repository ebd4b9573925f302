#pragma once
// A school level, reached by prestige. Rows of "Config/school_level".
#include <string>

#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Cells.h"
#include "Scripts/Conf/Containers.h"

namespace Velmora::Conf {

class SchoolLevel {
public:
    explicit SchoolLevel(const Base::Table& row)
        : level(Cells::Int(row, "level")), name(Cells::Text(row, "name")),
          prestige_limit(Cells::Int(row, "prestige_limit")), fixed_sponsor(Cells::Int(row, "fixed_sponsor")),
          seek_money(Cells::Int(row, "seek_money")), public_cost(Cells::Int(row, "public_cost")),
          share_add(Cells::Int(row, "share_add")), organ(Cells::Text(row, "organ")),
          loan_money(Cells::Int(row, "loan_money")), loan_repute(Cells::Int(row, "loan_repute")),
          name_repute(Cells::Int(row, "name_repute")),
          choose_fees(Cells::PairedInts(row, "student_level", "choose_fee",
                                        "SchoolLevels[" + std::to_string(level) + "].choose_fees")),
          charge_ratios(Cells::PairedInts(row, "student_level", "charge_radio",
                                          "SchoolLevels[" + std::to_string(level) + "].charge_ratios"))
    {}

    int level;                       // school level id
    std::string name;                // level name
    int prestige_limit;              // prestige from which it is reached
    int fixed_sponsor;               // money of the fixed sponsor event
    int seek_money;                  // money that seeking a sponsor yields
    int public_cost;                 // public cost figure
    int share_add;                   // repute gained by sharing
    std::string organ;               // organisation name used in event texts
    int loan_money;                  // loan amount
    int loan_repute;                 // repute lost when a loan is taken
    int name_repute;                 // renaming repute figure
    ConfMap<int, int> choose_fees;   // per student level, the extra fee of an incoming student
    ConfMap<int, int> charge_ratios; // per student level, percent of the tuition paid
};

} // namespace Velmora::Conf
