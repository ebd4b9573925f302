#pragma once
// Starts upgrading one item in use to the next level, at its level's upgrade price.
#include "Scripts/Command/ItemCommand.h"

namespace Velmora::Command {

class UpgradeHardware : public ItemCommand {
public:
    using ItemCommand::ItemCommand;

protected:
    Verdict Judge(const Data::SchoolInfo& school) const override;
    void Change(Data::SchoolInfo& school) override;
};

} // namespace Velmora::Command
