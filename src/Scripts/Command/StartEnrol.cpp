/*
 * No school state is refused here; the spend goes out twice, as the verdict's cost and as an
 * argument of StartEnroll.
 */
#include "Scripts/Command/StartEnrol.h"

#include "Scripts/Data/EnrollInfo.h"
#include "Scripts/Data/SchoolInfo.h"

namespace Velmora::Command {

Verdict StartEnrol::Judge(const Data::SchoolInfo&) const { return Verdict::Allow(_spend); }

void StartEnrol::Change(Data::SchoolInfo& school) { school.EnrollInfo().StartEnroll(_spend, _charge, _plan, _ratio); }

} // namespace Velmora::Command
