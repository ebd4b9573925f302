#include "Scripts/Command/DemolishHardware.h"

#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Conf/HardwareKind.h"
#include "Scripts/Conf/HardwareLevel.h"
#include "Scripts/Data/HardwareInfo.h"
#include "Scripts/Data/SchoolInfo.h"

namespace Velmora::Command {

Verdict DemolishHardware::Judge(const Data::SchoolInfo& school) const
{
    const Data::HardwareInfo& hardware = school.HardwareInfo();
    const Data::HardwareData* item = hardware.GetHardware(_kind, _ident);
    const auto* kind = Conf::ConfManager::Instance().HardwareKinds.find(_kind);
    if (!item || !item->LevelRow() || !kind) return Verdict::Refuse(Refusal::DataError);
    if (item->State() != Data::HardwareState::Normal && item->State() != Data::HardwareState::Aging)
        return Verdict::Refuse(Refusal::StateError);
    if ((*kind)->must != 0 && hardware.GetHardHareCount(_kind, false) < 2) return Verdict::Refuse(Refusal::KindLess);
    return Verdict::Allow();
}

void DemolishHardware::Change(Data::SchoolInfo& school)
{
    const std::int32_t refund = school.HardwareInfo().GetHardware(_kind, _ident)->LevelRow()->destroy_add;
    school.HardwareInfo().DestroyHardware(_kind, _ident);
    school.IncreaseMoney(refund);
}

} // namespace Velmora::Command
