/*
 * Judge prices the renewal from the item's level row and refuses an item that is not aged; Change
 * passes the same kind and ident to the hardware stock.
 */
#include "Scripts/Command/RenewHardware.h"

#include "Scripts/Conf/HardwareLevel.h"
#include "Scripts/Data/HardwareInfo.h"
#include "Scripts/Data/SchoolInfo.h"

namespace Velmora::Command {

Verdict RenewHardware::Judge(const Data::SchoolInfo& school) const
{
    const Data::HardwareData* item = school.HardwareInfo().GetHardware(_kind, _ident);
    // An item can exist without a level row, and the price below is read from that row.
    if (!item || !item->LevelRow()) return Verdict::Refuse(Refusal::DataError);
    if (item->State() != Data::HardwareState::Aging) return Verdict::Refuse(Refusal::StateError);
    return Verdict::Allow(item->LevelRow()->renew_cost);
}

void RenewHardware::Change(Data::SchoolInfo& school) { school.HardwareInfo().RenewHardware(_kind, _ident); }

} // namespace Velmora::Command
