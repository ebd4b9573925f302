#include "Scripts/Command/RenewAllHardware.h"

#include <utility>
#include <vector>

#include "Scripts/Conf/HardwareLevel.h"
#include "Scripts/Data/HardwareInfo.h"
#include "Scripts/Data/SchoolInfo.h"

namespace Velmora::Command {

using Data::HardwareState;

namespace {

// The aged items that can be renewed: an item whose kind or level the tables lack has no renewal.
std::vector<const Data::HardwareData*> Renewable(const Data::SchoolInfo& school)
{
    std::vector<const Data::HardwareData*> aging;
    for (const auto& [kind, items] : school.HardwareInfo().HardwareDict())
        for (const auto& [ident, item] : items)
            if (item->State() == HardwareState::Aging && item->LevelRow()) aging.push_back(item.get());
    return aging;
}

} // namespace

std::int64_t RenewAllHardware::Price(const Data::SchoolInfo& school)
{
    std::int64_t money = 0;
    for (const Data::HardwareData* item : Renewable(school)) money += item->LevelRow()->renew_cost;
    return money;
}

Verdict RenewAllHardware::Judge(const Data::SchoolInfo& school) const
{
    // Nothing to renew is no renewal, also when aged items the tables lack are left.
    if (Renewable(school).empty()) return Verdict::Refuse(Refusal::StateError);
    return Verdict::Allow(Price(school));
}

void RenewAllHardware::Change(Data::SchoolInfo& school)
{
    std::vector<std::pair<std::int32_t, std::int32_t>> aging;
    for (const Data::HardwareData* item : Renewable(school)) aging.emplace_back(item->Kind(), item->Ident());
    for (const auto& [kind, ident] : aging) school.HardwareInfo().RenewHardware(kind, ident);
}

} // namespace Velmora::Command
