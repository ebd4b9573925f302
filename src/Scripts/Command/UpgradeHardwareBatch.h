#pragma once
// Starts upgrading count items in use of one kind and level, the oldest (lowest numbers) first,
// at the level's upgrade price each.
#include <cstdint>

#include "Scripts/Command/BatchCommand.h"

namespace Velmora::Command {

class UpgradeHardwareBatch : public BatchCommand {
public:
    using BatchCommand::BatchCommand;

    // The items of kind and level in use, that a batch may upgrade.
    static std::int32_t Ready(const Data::SchoolInfo& school, std::int32_t kind, std::int32_t level);

protected:
    Verdict Judge(const Data::SchoolInfo& school) const override;
    void Change(Data::SchoolInfo& school) override;
};

} // namespace Velmora::Command
