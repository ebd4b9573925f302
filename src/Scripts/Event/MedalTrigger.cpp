/*
 * Compares today's date with each medal row and posts an event with the row's id for each medal
 * the school wins.
 */
#include "Scripts/Event/MedalTrigger.h"

#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/StudentInfo.h"

namespace Velmora::Event {

void MedalIssueTrigger::OnWork()
{
    const Base::ITimeManager& clock = _school_info.TimeManager();
    const std::int32_t year = clock.CurrentYear();
    const std::int32_t month = clock.CurrentMonth();
    const std::int32_t day = clock.CurrentDay();
    for (const auto& [id, conf] : Conf::ConfManager::Instance().StudentMedals) {
        // The cycle follows the calendar year, not start_year: start_year 2010 with year 4 first
        // passes in 2012. Testing year >= 1 first keeps zero out of the remainder.
        if (year < conf->start_year || (conf->year >= 1 && year % conf->year != 0)) continue;
        if (month != conf->month || day != conf->day) continue;
        // Each medal won today gets its own popup, in the rows' order.
        if (_school_info.StudentInfo().GenerateMedal(*conf)) Post("MedalIssue", conf->id);
    }
}

} // namespace Velmora::Event
