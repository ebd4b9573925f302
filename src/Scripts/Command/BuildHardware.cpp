#include "Scripts/Command/BuildHardware.h"

#include "Scripts/Base/SafeMath.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Conf/HardwareKind.h"
#include "Scripts/Conf/HardwareLevel.h"
#include "Scripts/Data/HardwareInfo.h"
#include "Scripts/Data/SchoolInfo.h"

namespace Velmora::Command {

std::int32_t BuildHardware::RestArea(const Data::SchoolInfo& school)
{
    // Saturated: a saved area far below 0 must not wrap round to land to spare.
    return Base::SatSub(school.Area(), school.HardwareInfo().GetUseArea());
}

Verdict BuildHardware::Judge(const Data::SchoolInfo& school) const
{
    const auto* kind = Conf::ConfManager::Instance().HardwareKinds.find(_kind);
    const Conf::HardwareLevel* level = kind ? (*kind)->GetLevel(_level) : nullptr;
    if (!level) return Verdict::Refuse(Refusal::DataError);
    if (_count < 1) return Verdict::Refuse(Refusal::CountError);
    const std::int64_t cost = static_cast<std::int64_t>(level->build_cost) * _count;
    if (static_cast<std::int64_t>(RestArea(school)) < static_cast<std::int64_t>((*kind)->area) * _count)
        return Verdict::Refuse(Refusal::AreaLess, cost);
    return Verdict::Allow(cost);
}

const char* BuildHardware::Bound(const Data::SchoolInfo& school) const
{
    // Beyond the numbers the counter has left, a build would wrap it; beyond the stock's room, the
    // game could no longer be saved. The room is also what bounds the order's loop for a kind
    // that takes no land, which no land bounds.
    const Data::HardwareInfo& hardware = school.HardwareInfo();
    return _count > hardware.FreeIdents() || _count > hardware.Room() ? Refusal::CountError : nullptr;
}

void BuildHardware::Change(Data::SchoolInfo& school)
{
    for (std::int32_t i = 0; i < _count; ++i) school.HardwareInfo().BuildHardware(_kind, _level);
}

} // namespace Velmora::Command
