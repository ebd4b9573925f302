#pragma once
// A command on one hardware item, named by its kind and its ident within the kind.
#include <cstdint>

#include "Scripts/Command/PlayerCommand.h"

namespace Velmora::Command {

class ItemCommand : public PlayerCommand {
public:
    ItemCommand(std::int32_t kind, std::int32_t ident) : _kind(kind), _ident(ident) {}

protected:
    std::int32_t _kind;
    std::int32_t _ident;
};

} // namespace Velmora::Command
