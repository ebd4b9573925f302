#pragma once
// Renews every aged item at once, for the sum of their renewal prices at the moment it applies.
#include <cstdint>

#include "Scripts/Command/PlayerCommand.h"

namespace Velmora::Command {

class RenewAllHardware : public PlayerCommand {
public:
    // The sum of the renewal prices of the aged items now.
    static std::int64_t Price(const Data::SchoolInfo& school);

protected:
    Verdict Judge(const Data::SchoolInfo& school) const override;
    void Change(Data::SchoolInfo& school) override;
};

} // namespace Velmora::Command
