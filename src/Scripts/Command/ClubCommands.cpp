/*
 * Both commands turn on one test, whether the school's club list holds the club's id: founding
 * needs it absent, dismissing needs it present.
 */
#include "Scripts/Command/ClubCommands.h"

#include "Scripts/Conf/SchoolCorpor.h"
#include "Scripts/Data/CorporInfo.h"
#include "Scripts/Data/SchoolInfo.h"

namespace Velmora::Command {

Verdict FoundClub::Judge(const Data::SchoolInfo& school) const
{
    if (!school.Teach()) return Verdict::Refuse(Refusal::TeachLimit);
    // A school exactly at the limit passes: with a limit of 3, level 3 may found the club and
    // level 2 is refused.
    if (school.Level() < _conf.limit) return Verdict::Refuse(Refusal::LevelLimit);
    if (school.CorporInfo().HasExist(_conf.id)) return Verdict::Refuse(Refusal::StateError);
    return Verdict::Allow();
}

void FoundClub::Change(Data::SchoolInfo& school) { school.CorporInfo().AddCorpor(_conf.id); }

Verdict DismissClub::Judge(const Data::SchoolInfo& school) const
{
    if (!school.Teach()) return Verdict::Refuse(Refusal::TeachLimit);
    if (!school.CorporInfo().HasExist(_conf.id)) return Verdict::Refuse(Refusal::StateError);
    return Verdict::Allow();
}

void DismissClub::Change(Data::SchoolInfo& school) { school.CorporInfo().DelCorpor(_conf.id); }

} // namespace Velmora::Command
