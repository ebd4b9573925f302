/*
 * Gathers a bill's amounts from the teachers, the hardware and the school at the moment of the
 * call, and raises the flag that marks a bill as due.
 */
#include "Scripts/Command/MonthBill.h"

#include "Scripts/Base/ITimeManager.h"
#include "Scripts/Data/HardwareInfo.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/TeacherInfo.h"

namespace Velmora::Command {

std::int32_t MonthBill::BilledMonth(const Base::ITimeManager& clock)
{
    const std::int32_t month = clock.CurrentMonth();
    return month == 1 ? 12 : month - 1;
}

void MonthBill::Ready(Data::SchoolInfo& school)
{
    // Only raises the flag, never clears it: PayBill does that once the bill is paid.
    if (Base::AnyMonthEnded(school.TimeManager())) school.SetExpendFlag(true);
}

MonthBill MonthBill::Of(const Data::SchoolInfo& school, std::int32_t month)
{
    MonthBill bill;
    bill.wages = school.TeacherInfo().TotalWage();
    bill.upkeep = school.HardwareInfo().GetKeepFee();
    bill.living = school.GetLiveFee(month);
    bill.loan = school.GetLoanFee();
    return bill;
}

} // namespace Velmora::Command
