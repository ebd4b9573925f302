#include "Scripts/Command/PlayerCommand.h"

#include "Scripts/Data/SchoolInfo.h"

namespace Velmora::Command {

Verdict PlayerCommand::Check(const Data::SchoolInfo& school) const
{
    Verdict verdict = Judge(school);
    if (!verdict) return verdict;
    if (_quote && *_quote != verdict.cost) return Verdict::Refuse(Refusal::PriceChanged, verdict.cost);
    // As DecreaseMoney answers: a cost of 0 is paid whatever the money, also below 0 (a save may
    // hold that), and a negative cost is refused like one the school cannot pay.
    if (verdict.cost < 0 || (verdict.cost > 0 && school.Money() < verdict.cost))
        return Verdict::Refuse(Refusal::MoneyLess, verdict.cost);
    if (const char* bound = Bound(school)) return Verdict::Refuse(bound, verdict.cost);
    return verdict;
}

Verdict PlayerCommand::Apply(Data::SchoolInfo& school)
{
    const Verdict verdict = Check(school);
    if (!verdict) return verdict;
    if (!school.DecreaseMoney(verdict.cost)) return Verdict::Refuse(Refusal::MoneyLess, verdict.cost);
    Change(school);
    return verdict;
}

} // namespace Velmora::Command
