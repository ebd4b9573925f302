#pragma once
// A kind of hardware (building or facility). Rows of "Config/hardware_kind"; the rows of
// "Config/hardware_level" attach to it.
#include <string>
#include <vector>

#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Cells.h"
#include "Scripts/Conf/Containers.h"
#include "Scripts/Conf/HardwareLevel.h"

namespace Velmora::Conf {

class HardwareKind {
public:
    explicit HardwareKind(const Base::Table& row)
        : kind(Cells::Int(row, "kind")), name(Cells::Text(row, "name")), area(Cells::Int(row, "area")),
          capacity(Cells::Int(row, "capacity")), must(Cells::Int(row, "must")),
          effect_name(Cells::Text(row, "effect_name")), effect_key(Cells::Int(row, "effect_key")),
          HardwareLevels("HardwareKinds[" + std::to_string(kind) + "].HardwareLevels")
    {}

    // Only the hardware_level load calls this. A repeated level stands twice in Levels while
    // HardwareLevels keeps the later row.
    void AddLevel(Ref<HardwareLevel> hardwareLevel)
    {
        const int level = hardwareLevel->level;
        Levels.push_back(level);
        HardwareLevels.set(level, std::move(hardwareLevel));
    }

    // The record of level, or nullptr.
    const HardwareLevel* GetLevel(int level) const
    {
        const Ref<HardwareLevel>* l = HardwareLevels.find(level);
        return l ? l->get() : nullptr;
    }

    // What the screens call a building of level: the level's name followed by the kind's
    // ("简易" + "教学楼").
    std::string DisplayName(const HardwareLevel& level) const { return level.name + name; }

    int kind;                                        // kind id
    std::string name;                                // kind name
    int area;                                        // land one building takes
    int capacity;                                    // people one building serves; < 0: no limit
    int must;                                        // non-zero: the last building cannot be torn down
    std::string effect_name;                         // what the kind does, for the help screen
    int effect_key;                                  // display key figure (not an effect id)
    std::vector<int> Levels;                         // the kind's levels in hardware_level row order
    ConfMap<int, Ref<HardwareLevel>> HardwareLevels; // the kind's level records by level
};

} // namespace Velmora::Conf
