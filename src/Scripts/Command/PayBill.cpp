/*
 * Judge prices the bill through MonthBill; Change then books the instalment and lowers the due
 * flag.
 */
#include "Scripts/Command/PayBill.h"

#include "Scripts/Command/MonthBill.h"
#include "Scripts/Data/SchoolInfo.h"

namespace Velmora::Command {

Verdict PayBill::Judge(const Data::SchoolInfo& school) const
{
    if (_month < 1 || _month > 12) return Verdict::Refuse(Refusal::DataError);
    return Verdict::Allow(MonthBill::Of(school, _month).Due());
}

void PayBill::Change(Data::SchoolInfo& school)
{
    // The money, instalment included, was already taken before Change runs.
    school.PayLoanFee();
    school.SetExpendFlag(false);
}

} // namespace Velmora::Command
