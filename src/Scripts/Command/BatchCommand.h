#pragma once
// A command on a number of hardware items of one kind and level.
#include <cstdint>

#include "Scripts/Command/PlayerCommand.h"

namespace Velmora::Command {

class BatchCommand : public PlayerCommand {
public:
    BatchCommand(std::int32_t kind, std::int32_t level, std::int32_t count) : _kind(kind), _level(level), _count(count)
    {}

protected:
    std::int32_t _kind;
    std::int32_t _level;
    std::int32_t _count;
};

} // namespace Velmora::Command
