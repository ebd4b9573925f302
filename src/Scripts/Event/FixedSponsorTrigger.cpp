#include "Scripts/Event/FixedSponsorTrigger.h"

namespace Velmora::Event {

void FixedSponsorTrigger::OnWork()
{
    std::unique_ptr<EventInfo> info = _event_manager.AllocEvent();
    info->SetName("FixedSponsor");
    _event_manager.AppendEvent(std::move(info));
}

} // namespace Velmora::Event
