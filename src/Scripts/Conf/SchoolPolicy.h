#pragma once
// A policy the player can switch on; its effects apply while it is on. Rows of "Config/school_policy".
#include <optional>
#include <string>

#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Cells.h"
#include "Scripts/Conf/EffectObject.h"

namespace Velmora::Conf {

class SchoolPolicy : public EffectObject {
public:
    explicit SchoolPolicy(const Base::Table& row)
        : EffectObject(row), kind(Cells::Int(row, "kind")), id(Cells::Int(row, "id")), name(Cells::Text(row, "name")),
          use(Cells::Text(row, "use")), unuse(Cells::Text(row, "unuse")), show(Cells::Int(row, "show")),
          cost(Cells::Int(row, "cost")), day(Cells::Int(row, "day")), trigger(Cells::OptionalText(row, "trigger")),
          prompt(Cells::OptionalText(row, "prompt"))
    {}

    int kind;                           // policy group; policies of one kind replace each other
    int id;                             // policy id; 10000 or more applies only to grade id / 10000
    std::string name;                   // policy name
    std::string use;                    // button label while off
    std::string unuse;                  // button label while on
    int show;                           // 0: a hidden default policy
    int cost;                           // money to switch it on
    int day;                            // days it stays on
    std::optional<std::string> trigger; // event trigger; absent: none
    std::optional<std::string> prompt;  // key of its confirmation in PromptInfos; absent: none
};

} // namespace Velmora::Conf
