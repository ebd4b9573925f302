#pragma once
// Starts renewing one aged item, at its level's renewal price.
#include "Scripts/Command/ItemCommand.h"

namespace Velmora::Command {

class RenewHardware : public ItemCommand {
public:
    using ItemCommand::ItemCommand;

protected:
    Verdict Judge(const Data::SchoolInfo& school) const override;
    void Change(Data::SchoolInfo& school) override;
};

} // namespace Velmora::Command
