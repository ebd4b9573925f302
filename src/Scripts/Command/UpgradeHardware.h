#pragma once
// Starts upgrading one item in use to the next level, at its level's upgrade price.
#include <cstdint>

#include "Scripts/Command/PlayerCommand.h"

namespace Velmora::Command {

class UpgradeHardware : public PlayerCommand {
public:
    UpgradeHardware(std::int32_t kind, std::int32_t ident) : _kind(kind), _ident(ident) {}

protected:
    Verdict Judge(const Data::SchoolInfo& school) const override;
    void Change(Data::SchoolInfo& school) override;

private:
    std::int32_t _kind;
    std::int32_t _ident;
};

} // namespace Velmora::Command
