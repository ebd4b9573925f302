#include "Scripts/Event/CommonTrigger.h"

#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/SchoolInfo.h"

namespace Velmora::Event {

bool CommonTrigger::OnCheck()
{
    const Base::ITimeManager& clock = _school_info.TimeManager();
    const int month = clock.CurrentMonth();
    const int day = clock.CurrentDay();
    for (const auto& row : Conf::ConfManager::Instance().TriggerPoints)
        if (row->month == month && row->day == day) return false;
    return true;
}

} // namespace Velmora::Event
