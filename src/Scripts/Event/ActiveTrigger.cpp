/*
 * Each run walks the activity rows, drops those Due refuses for school level or year, and queues
 * at most one event per remaining row, carrying the row's id.
 */
#include "Scripts/Event/ActiveTrigger.h"

#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/ActivityInfo.h"
#include "Scripts/Data/ModelEvents.h"
#include "Scripts/Data/SchoolInfo.h"

namespace Velmora::Event {

bool ActiveDealTrigger::Due(const Conf::SchoolActive& conf, std::int32_t year) const
{
    if (_school_info.Level() < conf.level_limit || year < conf.start_year) return false;
    // A times_year below 1 means every year and also keeps zero out of the modulo. With 3, the row
    // runs in 2022 and 2025, whatever its start_year.
    return conf.times_year < 1 || year % conf.times_year == 0;
}

void ActiveDealTrigger::OnWork()
{
    const Base::ITimeManager& clock = _school_info.TimeManager();
    const std::int32_t year = clock.CurrentYear();
    const std::int32_t month = clock.CurrentMonth();
    const std::int32_t day = clock.CurrentDay();
    for (const auto& [id, conf] : Conf::ConfManager::Instance().SchoolActives) {
        if (!Due(*conf, year)) continue;
        if (month == conf->ask_month && day == conf->ask_day) {
            // When both dates fall on one day, only the ask is posted.
            Post("ActiveAsk", id);
        } else if (month == conf->hold_month && day == conf->hold_day) {
            const bool funded = _school_info.ActivityInfo().GetActive(id) == Data::ActivityHold::Hold;
            if (funded || !conf->nhold_desc.empty()) Post("ActiveHold", id);
        }
    }
}

} // namespace Velmora::Event
