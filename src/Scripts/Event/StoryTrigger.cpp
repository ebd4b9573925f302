#include "Scripts/Event/StoryTrigger.h"

#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/StudentInfo.h"

namespace Velmora::Event {

void StoryAppearTrigger::OnWork()
{
    const Data::StudentInfo& students = _school_info.StudentInfo();
    // The cool-down restarts only when the player confirms a story, so a day without one tries
    // again on the next date.
    if (!students.CanStory()) return;
    for (const auto& [skill, rows] : Conf::ConfManager::Instance().StudentStory2s) {
        const std::int32_t id = students.GenerateStory(skill, rows);
        if (id >= 1) {
            Post("StoryAppear", id);
            return;
        }
    }
}

} // namespace Velmora::Event
