#include "Scripts/Command/RenewAllHardware.h"

#include <utility>
#include <vector>

#include "Scripts/Conf/HardwareLevel.h"
#include "Scripts/Data/HardwareInfo.h"
#include "Scripts/Data/SchoolInfo.h"

namespace Velmora::Command {

using Data::HardwareState;

std::int64_t RenewAllHardware::Price(const Data::SchoolInfo& school)
{
    std::int64_t money = 0;
    for (const auto& [kind, items] : school.HardwareInfo().HardwareDict())
        for (const auto& [ident, item] : items)
            if (item->State() == HardwareState::Aging && item->LevelRow()) money += item->LevelRow()->renew_cost;
    return money;
}

Verdict RenewAllHardware::Judge(const Data::SchoolInfo& school) const
{
    if (!school.HardwareInfo().HaveAging()) return Verdict::Refuse(Refusal::StateError);
    return Verdict::Allow(Price(school));
}

void RenewAllHardware::Change(Data::SchoolInfo& school)
{
    Data::HardwareInfo& hardware = school.HardwareInfo();
    std::vector<std::pair<std::int32_t, std::int32_t>> aging;
    for (const auto& [kind, items] : hardware.HardwareDict())
        for (const auto& [ident, item] : items)
            if (item->State() == HardwareState::Aging) aging.emplace_back(kind, ident);
    for (const auto& [kind, ident] : aging) hardware.RenewHardware(kind, ident);
}

} // namespace Velmora::Command
