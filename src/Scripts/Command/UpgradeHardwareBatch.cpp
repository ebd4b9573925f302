/*
 * Upgrades several items of one kind and level in one go. Judge limits the count to the items that
 * Ready finds in the normal state, and Change picks its items by the same kind, level and state.
 * The cost covers the whole batch.
 */
#include "Scripts/Command/UpgradeHardwareBatch.h"

#include <vector>

#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Conf/HardwareKind.h"
#include "Scripts/Conf/HardwareLevel.h"
#include "Scripts/Data/HardwareInfo.h"
#include "Scripts/Data/SchoolInfo.h"

namespace Velmora::Command {

std::int32_t UpgradeHardwareBatch::Ready(const Data::SchoolInfo& school, std::int32_t kind, std::int32_t level)
{
    return school.HardwareInfo().GetHardHareCount(kind, level, Data::HardwareState::Normal);
}

Verdict UpgradeHardwareBatch::Judge(const Data::SchoolInfo& school) const
{
    const auto* kind = Conf::ConfManager::Instance().HardwareKinds.find(_kind);
    const Conf::HardwareLevel* level = kind ? (*kind)->GetLevel(_level) : nullptr;
    if (!level) return Verdict::Refuse(Refusal::DataError);
    const std::int32_t ready = Ready(school, _kind, _level);
    // A next_level of 0 or less marks a level with nothing above it.
    if (ready == 0 || level->next_level <= 0) return Verdict::Refuse(Refusal::StateError);
    if (_count < 1 || _count > ready) return Verdict::Refuse(Refusal::CountError);
    // Widened before multiplying: 2000 items at 2000000 each cost 4000000000, more than 32 bits
    // hold.
    return Verdict::Allow(static_cast<std::int64_t>(level->upgrade_cost) * _count);
}

void UpgradeHardwareBatch::Change(Data::SchoolInfo& school)
{
    Data::HardwareInfo& hardware = school.HardwareInfo();
    std::vector<std::int32_t> idents;
    for (const auto& [ident, item] : hardware.HardwareDict().at(_kind))
        if (static_cast<std::int32_t>(idents.size()) < _count && item->Level() == _level &&
            item->State() == Data::HardwareState::Normal)
            idents.push_back(ident);
    // The numbers are gathered first, so no upgrade runs while the dictionary is being walked.
    for (const std::int32_t ident : idents) hardware.UpgradeHardware(_kind, ident);
}

} // namespace Velmora::Command
