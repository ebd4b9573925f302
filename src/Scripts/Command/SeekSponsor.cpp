/*
 * Grants a sponsor's money, found by the school's level and then by the tier. Seeking costs
 * nothing; Change raises the sponsor flag and pays the grant.
 */
#include "Scripts/Command/SeekSponsor.h"

#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Conf/SchoolSponsor.h"
#include "Scripts/Data/ActivityInfo.h"
#include "Scripts/Data/SchoolInfo.h"

namespace Velmora::Command {

const Conf::SchoolSponsor* SeekSponsor::Row(const Data::SchoolInfo& school) const
{
    const auto* tiers = Conf::ConfManager::Instance().SchoolSponsors.find(school.Level());
    const auto* row = tiers ? tiers->find(_tier) : nullptr;
    return row ? row->get() : nullptr;
}

Verdict SeekSponsor::Judge(const Data::SchoolInfo& school) const
{
    if (!school.ActivityInfo().CanSponsor()) return Verdict::Refuse(Refusal::StateError);
    if (!Row(school)) return Verdict::Refuse(Refusal::DataError);
    return Verdict::Allow();
}

void SeekSponsor::Change(Data::SchoolInfo& school)
{
    school.ActivityInfo().SetSponsorFlag(true);
    // Not tested for null: Judge found this row just before, and the school's level must not
    // change in between.
    school.IncreaseMoney(Row(school)->money);
}

} // namespace Velmora::Command
