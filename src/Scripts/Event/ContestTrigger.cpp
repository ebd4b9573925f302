#include "Scripts/Event/ContestTrigger.h"

#include <map>

#include "Scripts/Base/HashCodeTool.h"
#include "Scripts/Base/SafeMath.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/StudentInfo.h"

namespace Velmora::Event {

bool ContestFinalTrigger::Due(const Conf::StudentCtest& conf, std::int32_t year)
{
    if (year < conf.start_year) return false;
    return conf.times_year < 1 || year % conf.times_year == 0;
}

void ContestFinalTrigger::OnWork()
{
    const Base::ITimeManager& clock = _school_info.TimeManager();
    const std::int32_t year = clock.CurrentYear();
    const std::int32_t month = clock.CurrentMonth();
    const std::int32_t day = clock.CurrentDay();
    for (const auto& [id, conf] : Conf::ConfManager::Instance().StudentCtests) {
        if (!Due(*conf, year)) continue;
        // A contest that begins and ends on one day is only announced.
        if (month == conf->begin_month && day == conf->begin_day) Post("ContestBegin", conf->id);
        else if (month == conf->end_month && day == conf->end_day) End(*conf);
    }
}

void ContestFinalTrigger::End(const Conf::StudentCtest& conf)
{
    // Every class is drawn, whatever the row lists, also one past its national examination; the
    // announcement credits only the classes still before it.
    std::map<std::int32_t, std::int32_t> awards;
    std::int32_t total = 0;
    for (const auto& [grade, row] : Conf::ConfManager::Instance().StudentGrades) {
        const std::int32_t n = _school_info.StudentInfo().GenerateCtest(grade, conf);
        if (n < 1) continue;
        total = Base::WrapAdd(total, n);
        awards[grade] = n;
    }
    if (total < 1) return;
    Post("ContestEnd", conf.id, {{"total", total}, {"info", Base::HashCodeTool::Encode(awards)}});
}

} // namespace Velmora::Event
