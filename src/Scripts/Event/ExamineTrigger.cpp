#include "Scripts/Event/ExamineTrigger.h"

#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/StudentInfo.h"

namespace Velmora::Event {

void ExamineTrigger::OnWork()
{
    const Base::ITimeManager& clock = _school_info.TimeManager();
    const std::int32_t year = clock.CurrentYear();
    const std::int32_t month = clock.CurrentMonth();
    const std::int32_t day = clock.CurrentDay();
    for (const auto& [id, test] : Conf::ConfManager::Instance().StudentTests) {
        if (year < test->start_year || month != test->month || day != test->day) continue;
        // Two tests on one date each replace the results, so the classes keep the later one.
        _school_info.StudentInfo().GenerateScore(test->id, year);
        Post("Examine", test->id);
        if (test->reward != 0) Post("ExamineBonus", test->id);
    }
}

} // namespace Velmora::Event
