#pragma once
// Demolishes one item in use or aged and pays its demolition refund. A kind the school must have
// keeps at least one item.
#include <cstdint>

#include "Scripts/Command/PlayerCommand.h"

namespace Velmora::Command {

class DemolishHardware : public PlayerCommand {
public:
    DemolishHardware(std::int32_t kind, std::int32_t ident) : _kind(kind), _ident(ident) {}

protected:
    Verdict Judge(const Data::SchoolInfo& school) const override;
    void Change(Data::SchoolInfo& school) override;

private:
    std::int32_t _kind;
    std::int32_t _ident;
};

} // namespace Velmora::Command
