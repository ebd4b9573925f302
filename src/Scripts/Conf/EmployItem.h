#pragma once
// A recruitment channel on the recruitment screen. Rows of "Config/employ_item".
#include <optional>
#include <string>

#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Cells.h"

namespace Velmora::Conf {

class EmployItem {
public:
    explicit EmployItem(const Base::Table& row)
        : id(Cells::Int(row, "id")), name(Cells::Text(row, "name")), use(Cells::Text(row, "use")),
          unuse(Cells::Text(row, "unuse")), limit(Cells::Int(row, "limit")), cost(Cells::Int(row, "cost")),
          day(Cells::Int(row, "day")), trigger(Cells::OptionalText(row, "trigger")),
          prompt(Cells::OptionalText(row, "prompt")), mincd(Cells::Int(row, "mincd")), maxcd(Cells::Int(row, "maxcd"))
    {}

    int id;                             // channel id (EmployType)
    std::string name;                   // channel name
    std::string use;                    // button label while the channel is not running
    std::string unuse;                  // button label while it runs
    int limit;                          // lowest school level that may open it
    int cost;                           // money to open it
    int day;                            // days it runs once opened
    std::optional<std::string> trigger; // trigger the channel drives while it runs; absent: none
    std::optional<std::string> prompt;  // key of its confirmation dialog in PromptInfos; absent: none
    int mincd;                          // shortest cool-down in days
    int maxcd;                          // longest cool-down in days (inclusive draw)
};

} // namespace Velmora::Conf
