#include "Scripts/Event/BuildAgingTrigger.h"

#include "Scripts/Data/HardwareInfo.h"
#include "Scripts/Data/SchoolInfo.h"

namespace Velmora::Event {

void BuildAgingTrigger::OnWork()
{
    if (!_school_info.HardwareInfo().HaveAging()) return;
    std::unique_ptr<EventInfo> info = _event_manager.AllocEvent();
    info->SetName("BuildAging");
    _event_manager.AppendEvent(std::move(info));
}

} // namespace Velmora::Event
