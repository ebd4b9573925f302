#include "Scripts/Event/ExpendTrigger.h"

#include "Scripts/Command/MonthBill.h"
#include "Scripts/Data/ActivityInfo.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/SponsorControl.h"

namespace Velmora::Event {

void ExpendAddTrigger::OnWork()
{
    Data::ActivityInfo& activity = _school_info.ActivityInfo();
    if (!activity.CanSponsor()) {
        // Sponsored from the sponsor screen already this month: the bill is ready at once.
        Command::MonthBill::Ready(_school_info);
        return;
    }
    activity.SetSponsorFlag(true);
    Post("ExpendAdd", {{"level", SponsorControl::TopLevel}});
}

void ExpendWarnTrigger::OnWork()
{
    // Only a bill that is due is warned of. It pays only with more money than it asks (the same
    // test as the bill's own), so a school that has no more is told before the bill comes and
    // offers a loan or the end.
    if (!_school_info.ExpendFlag()) return;
    const std::int32_t month = Command::MonthBill::BilledMonth(_school_info.TimeManager());
    if (_school_info.Money() > Command::MonthBill::Of(_school_info, month).Total()) return;
    Post("ExpendWarn");
}

void ExpendPayTrigger::OnWork()
{
    if (!_school_info.ExpendFlag()) return;
    Post("ExpendPay");
}

} // namespace Velmora::Event
