#pragma once
// Starts renewing one aged item, at its level's renewal price.
#include <cstdint>

#include "Scripts/Command/PlayerCommand.h"

namespace Velmora::Command {

class RenewHardware : public PlayerCommand {
public:
    RenewHardware(std::int32_t kind, std::int32_t ident) : _kind(kind), _ident(ident) {}

protected:
    Verdict Judge(const Data::SchoolInfo& school) const override;
    void Change(Data::SchoolInfo& school) override;

private:
    std::int32_t _kind;
    std::int32_t _ident;
};

} // namespace Velmora::Command
