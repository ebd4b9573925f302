#pragma once
// Demolishes one item in use or aged and pays its demolition refund. A kind the school must have
// keeps at least one item.
#include "Scripts/Command/ItemCommand.h"

namespace Velmora::Command {

class DemolishHardware : public ItemCommand {
public:
    using ItemCommand::ItemCommand;

protected:
    Verdict Judge(const Data::SchoolInfo& school) const override;
    void Change(Data::SchoolInfo& school) override;
};

} // namespace Velmora::Command
