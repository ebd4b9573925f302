#pragma once
// Orders count new items of one kind and level: they take the kind's land each and are paid for
// in full when ordered. An order the item counter has no numbers left for, or that would fill the
// stock beyond what a save holds, is a count error, answered only after the land and the money.
#include <cstdint>

#include "Scripts/Command/BatchCommand.h"

namespace Velmora::Command {

class BuildHardware : public BatchCommand {
public:
    using BatchCommand::BatchCommand;

    // The land not taken by any item, in any state.
    static std::int32_t RestArea(const Data::SchoolInfo& school);

protected:
    Verdict Judge(const Data::SchoolInfo& school) const override;
    void Change(Data::SchoolInfo& school) override;
    const char* Bound(const Data::SchoolInfo& school) const override;
};

} // namespace Velmora::Command
