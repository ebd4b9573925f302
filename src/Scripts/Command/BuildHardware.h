#pragma once
// Orders count new items of one kind and level: they take the kind's land each and are paid for
// in full when ordered.
#include <cstdint>

#include "Scripts/Command/PlayerCommand.h"

namespace Velmora::Command {

class BuildHardware : public PlayerCommand {
public:
    // Bounded so that one order cannot loop for ever over a kind that takes no land.
    static constexpr std::int32_t MaxCount = 999;

    BuildHardware(std::int32_t kind, std::int32_t level, std::int32_t count) : _kind(kind), _level(level), _count(count) {}

    // The land not taken by any item, in any state.
    static std::int32_t RestArea(const Data::SchoolInfo& school);

protected:
    Verdict Judge(const Data::SchoolInfo& school) const override;
    void Change(Data::SchoolInfo& school) override;

private:
    std::int32_t _kind;
    std::int32_t _level;
    std::int32_t _count;
};

} // namespace Velmora::Command
