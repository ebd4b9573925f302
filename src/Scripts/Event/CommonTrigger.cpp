/*
 * Gives derived triggers a date gate and a way to queue events: Post takes an event from the
 * manager, fills it and moves it back.
 */
#include "Scripts/Event/CommonTrigger.h"

#include <memory>
#include <utility>

#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/SchoolInfo.h"

namespace Velmora::Event {

bool CommonTrigger::OnCheck()
{
    const Base::ITimeManager& clock = _school_info.TimeManager();
    const int month = clock.CurrentMonth();
    const int day = clock.CurrentDay();
    // One matching row closes the gate; an empty table leaves it open.
    for (const auto& row : Conf::ConfManager::Instance().TriggerPoints)
        if (row->month == month && row->day == day) return false;
    return true;
}

void CommonTrigger::Post(const std::string& name, Base::Table args)
{
    std::unique_ptr<EventInfo> info = _event_manager.AllocEvent();
    info->SetName(name);
    info->Args() = std::move(args);
    _event_manager.AppendEvent(std::move(info));
}

} // namespace Velmora::Event
