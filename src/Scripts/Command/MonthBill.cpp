#include "Scripts/Command/MonthBill.h"

#include "Scripts/Data/HardwareInfo.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/TeacherInfo.h"

namespace Velmora::Command {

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
