/*
 * Splits the fee by sign: a charge goes through the verdict's cost, a gain is paid out in Change.
 */
#include "Scripts/Command/ChooseIncident.h"

#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/ThingInfo.h"

namespace Velmora::Command {

Verdict ChooseIncident::Judge(const Data::SchoolInfo&) const { return Verdict::Allow(_fee > 0 ? _fee : 0); }

void ChooseIncident::Change(Data::SchoolInfo& school)
{
    // Widened first: negating the lowest 32-bit value would overflow.
    if (_fee < 0) school.IncreaseMoney(-static_cast<std::int64_t>(_fee));
    school.ThingInfo().GetThing(_id).Args()["handle"] = _handle;
}

} // namespace Velmora::Command
