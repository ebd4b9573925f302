#include "Scripts/Event/UngatedTrigger.h"

#include <memory>
#include <utility>

namespace Velmora::Event {

void UngatedTrigger::Post(const char* name, std::int32_t id, Base::Table args)
{
    std::unique_ptr<EventInfo> info = _event_manager.AllocEvent();
    info->SetName(name);
    info->Args() = std::move(args);
    info->SetInt("id", id);
    _event_manager.AppendEvent(std::move(info));
}

} // namespace Velmora::Event
