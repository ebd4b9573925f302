#pragma once
// A yearly activity that the school is asked to hold. Rows of "Config/school_active".
#include <string>

#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Cells.h"

namespace Velmora::Conf {

class SchoolActive {
public:
    explicit SchoolActive(const Base::Table& row)
        : id(Cells::Int(row, "id")), type(Cells::Int(row, "type")), name(Cells::Text(row, "name")),
          level_limit(Cells::Int(row, "level_limit")), start_year(Cells::Int(row, "start_year")),
          times_year(Cells::Int(row, "times_year")), ask_month(Cells::Int(row, "ask_month")),
          ask_day(Cells::Int(row, "ask_day")), hold_month(Cells::Int(row, "hold_month")),
          hold_day(Cells::Int(row, "hold_day")), keep_days(Cells::Int(row, "keep_days")),
          year_flag(Cells::Int(row, "year_flag")), money_type(Cells::Int(row, "money_type")),
          effect_type(Cells::Int(row, "effect_type")), hold_effect(Cells::Int(row, "hold_effect")),
          nhold_effect(Cells::Int(row, "nhold_effect")), ask_desc(Cells::TextOr(row, "ask_desc", "")),
          hold_desc(Cells::TextOr(row, "hold_desc", "")), nhold_desc(Cells::TextOr(row, "nhold_desc", "")),
          ask_left(Cells::TextOr(row, "ask_left", "")), ask_middle(Cells::TextOr(row, "ask_middle", "")),
          ask_right(Cells::TextOr(row, "ask_right", "")), hold_middle(Cells::TextOr(row, "hold_middle", "")),
          nhold_middle(Cells::TextOr(row, "nhold_middle", "")), hold_sound(Cells::TextOr(row, "hold_sound", "")),
          nhold_sound(Cells::TextOr(row, "nhold_sound", ""))
    {}

    int id;                   // activity id
    int type;                 // ActivityType
    std::string name;         // activity name
    int level_limit;          // lowest school level
    int start_year;           // first game year
    int times_year;           // year interval figure
    int ask_month;            // month of the request
    int ask_day;              // day of the request
    int hold_month;           // month of the holding
    int hold_day;             // day of the holding
    int keep_days;            // days the state lasts once held
    int year_flag;            // as in StudentTest
    int money_type;           // school_money type of the fee
    int effect_type;          // school value changed (ValueType)
    int hold_effect;          // change when held
    int nhold_effect;         // change when not held
    std::string ask_desc;     // request text
    std::string hold_desc;    // holding text
    std::string nhold_desc;   // not-holding text
    std::string ask_left;     // request left label
    std::string ask_middle;   // request middle label
    std::string ask_right;    // request right label
    std::string hold_middle;  // holding pop-up label
    std::string nhold_middle; // not-holding pop-up label
    std::string hold_sound;   // holding sound
    std::string nhold_sound;  // not-holding sound
};

} // namespace Velmora::Conf
