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

void ExpendPayTrigger::OnWork()
{
    if (!_school_info.ExpendFlag()) return;
    Post("ExpendPay");
}

} // namespace Velmora::Event
