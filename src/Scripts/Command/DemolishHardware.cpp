#include "Scripts/Command/DemolishHardware.h"

#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Conf/HardwareKind.h"
#include "Scripts/Conf/HardwareLevel.h"
#include "Scripts/Data/HardwareInfo.h"
#include "Scripts/Data/SchoolInfo.h"

namespace Velmora::Command {

std::int32_t DemolishHardware::Refund(const Data::HardwareData& item)
{
    return item.LevelRow() ? item.LevelRow()->destroy_add : 0;
}

Verdict DemolishHardware::Judge(const Data::SchoolInfo& school) const
{
    const Data::HardwareInfo& hardware = school.HardwareInfo();
    const Data::HardwareData* item = hardware.GetHardware(_kind, _ident);
    // A kind the tables lack does not say whether the school must keep it.
    const auto* kind = Conf::ConfManager::Instance().HardwareKinds.find(_kind);
    if (!item || !kind) return Verdict::Refuse(Refusal::DataError);
    if (item->State() != Data::HardwareState::Normal && item->State() != Data::HardwareState::Aging)
        return Verdict::Refuse(Refusal::StateError);
    if ((*kind)->must != 0 && hardware.GetHardHareCount(_kind, false) < 2) return Verdict::Refuse(Refusal::KindLess);
    return Verdict::Allow();
}

void DemolishHardware::Change(Data::SchoolInfo& school)
{
    // The refund first, then the item goes. The money takes the refund as IncreaseMoney does (one
    // below 0 adds nothing, money at its top stays there), and the item goes all the same: Judge,
    // run again just before, found it, so its destruction cannot fail after the payment.
    school.IncreaseMoney(Refund(*school.HardwareInfo().GetHardware(_kind, _ident)));
    school.HardwareInfo().DestroyHardware(_kind, _ident);
}

} // namespace Velmora::Command
