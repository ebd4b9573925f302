#pragma once
// A random event; id / 100 gives its family. Rows of "Config/thing_item".
#include <string>
#include <vector>

#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Cells.h"

namespace Velmora::Conf {

class ThingItem {
public:
    explicit ThingItem(const Base::Table& row)
        : id(Cells::Int(row, "id")), name(Cells::Text(row, "name")), desc(Cells::Text(row, "desc")),
          limit_type(Cells::Int(row, "limit_type")), level_limit(Cells::Int(row, "level_limit")),
          teach_flag(Cells::Int(row, "teach_flag")), use_money(Cells::Int(row, "use_money")),
          have_flag(Cells::Int(row, "have_flag")), levels(Cells::IntList(row, "levels")),
          count(Cells::Int(row, "count")), skill(Cells::Int(row, "skill")), hkind(Cells::Int(row, "hkind")),
          sound(Cells::TextOr(row, "sound", "")), handle_left(Cells::TextOr(row, "handle_left", "")),
          handle_middle(Cells::TextOr(row, "handle_middle", "")), handle_right(Cells::TextOr(row, "handle_right", ""))
    {}

    int id;                    // event id
    std::string name;          // event name
    std::string desc;          // event text
    int limit_type;            // school value whose size decides the appearance
    int level_limit;           // lowest school level
    int teach_flag;            // < 0: only without lessons; > 0: only with lessons; 0: any time
    int use_money;             // money settled by the right-hand answer
    int have_flag;             // < 0: level drawn from levels; else from own people
    std::vector<int> levels;   // levels concerned
    int count;                 // persons concerned
    int skill;                 // skill concerned
    int hkind;                 // hardware kind concerned
    std::string sound;         // pop-up sound
    std::string handle_left;   // left answer label
    std::string handle_middle; // middle button label
    std::string handle_right;  // right answer label
};

} // namespace Velmora::Conf
