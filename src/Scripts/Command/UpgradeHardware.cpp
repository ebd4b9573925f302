/*
 * Judge looks the item up by kind and number and prices the upgrade from its current level row;
 * Change passes the same pair on.
 */
#include "Scripts/Command/UpgradeHardware.h"

#include "Scripts/Conf/HardwareLevel.h"
#include "Scripts/Data/HardwareInfo.h"
#include "Scripts/Data/SchoolInfo.h"

namespace Velmora::Command {

Verdict UpgradeHardware::Judge(const Data::SchoolInfo& school) const
{
    const Data::HardwareData* item = school.HardwareInfo().GetHardware(_kind, _ident);
    // The level row is tested here because the allowed verdict reads its price.
    if (!item || !item->LevelRow()) return Verdict::Refuse(Refusal::DataError);
    if (item->State() != Data::HardwareState::Normal || !item->CanUpgrade())
        return Verdict::Refuse(Refusal::StateError);
    return Verdict::Allow(item->LevelRow()->upgrade_cost);
}

void UpgradeHardware::Change(Data::SchoolInfo& school) { school.HardwareInfo().UpgradeHardware(_kind, _ident); }

} // namespace Velmora::Command
