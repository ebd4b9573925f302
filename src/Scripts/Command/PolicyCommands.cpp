/*
 * Adopting and cancelling work on the school's policies in force, looked up by the policy's id; a
 * row whose show is 0 can be neither adopted nor cancelled.
 */
#include "Scripts/Command/PolicyCommands.h"

#include "Scripts/Conf/SchoolPolicy.h"
#include "Scripts/Data/PolicyInfo.h"
#include "Scripts/Data/SchoolInfo.h"

namespace Velmora::Command {

Verdict AdoptPolicy::Judge(const Data::SchoolInfo& school) const
{
    // The refusals carry the cost as well, so the answer holds the price even when adopting is not
    // allowed.
    if (_conf.show == 0) return Verdict::Refuse(Refusal::DataError, _conf.cost);
    if (school.PolicyInfo().HasExist(_conf.id)) return Verdict::Refuse(Refusal::StateError, _conf.cost);
    return Verdict::Allow(_conf.cost);
}

void AdoptPolicy::Change(Data::SchoolInfo& school) { school.PolicyInfo().SetPolicy(_conf.id, _conf.day); }

Verdict CancelPolicy::Judge(const Data::SchoolInfo& school) const
{
    if (_conf.show == 0 || !school.PolicyInfo().HasExist(_conf.id)) return Verdict::Refuse(Refusal::StateError);
    return Verdict::Allow();
}

void CancelPolicy::Change(Data::SchoolInfo& school) { school.PolicyInfo().DelPolicy(_conf.id); }

} // namespace Velmora::Command
