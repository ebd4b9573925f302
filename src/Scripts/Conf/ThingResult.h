#pragma once
// One possible result of a choice on a random event. Rows of "Config/thing_result".
#include <string>

#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Cells.h"

namespace Velmora::Conf {

class ThingResult {
public:
    explicit ThingResult(const Base::Table& row)
        : rid(Cells::Int(row, "rid")), id(Cells::Int(row, "id")), handle(Cells::Int(row, "handle")),
          weight(Cells::Int(row, "weight")), desc(Cells::TextOr(row, "desc", "")),
          middle(Cells::TextOr(row, "middle", "")), sound(Cells::TextOr(row, "sound", "")),
          add_flag(Cells::Int(row, "add_flag")), up_flag(Cells::Int(row, "up_flag")),
          effect_type(Cells::Int(row, "effect_type")), effect_value(Cells::Int(row, "effect_value"))
    {}

    int rid;            // result id
    int id;             // event id
    int handle;         // -1 left answer, 1 right answer
    int weight;         // chance in percent among the results of the same choice
    std::string desc;   // result text
    std::string middle; // label of the result pop-up's button
    std::string sound;  // result pop-up sound
    int add_flag;       // > 0 persons added, < 0 removed
    int up_flag;        // > 0 rise a level, < 0 fall
    int effect_type;    // school value changed (ValueType)
    int effect_value;   // the change
};

} // namespace Velmora::Conf
