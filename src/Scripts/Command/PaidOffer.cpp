#include "Scripts/Command/PaidOffer.h"

#include "Scripts/Data/SchoolInfo.h"

namespace Velmora::Command {

Verdict PaidOffer::Judge(const Data::SchoolInfo&) const
{
    if (_repute < 0) return Verdict::Refuse(Refusal::DataError);
    return Verdict::Allow(_price);
}

void PaidOffer::Change(Data::SchoolInfo& school) { school.IncreaseRepute(_repute); }

} // namespace Velmora::Command
