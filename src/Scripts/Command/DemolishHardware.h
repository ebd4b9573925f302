#pragma once
// Pays the demolition refund of one item in use or aged, then demolishes it. A kind the school
// must have keeps at least one item.
#include <cstdint>

#include "Scripts/Command/ItemCommand.h"

namespace Velmora::Data {
class HardwareData;
}

namespace Velmora::Command {

class DemolishHardware : public ItemCommand {
public:
    using ItemCommand::ItemCommand;

    // The money demolishing item returns: its level's refund, nothing when the tables lack its level.
    static std::int32_t Refund(const Data::HardwareData& item);

protected:
    Verdict Judge(const Data::SchoolInfo& school) const override;
    void Change(Data::SchoolInfo& school) override;
};

} // namespace Velmora::Command
