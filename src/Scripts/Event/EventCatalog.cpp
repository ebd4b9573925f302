#include "Scripts/Event/EventCatalog.h"

#include "Scripts/Event/MainRoadCatalog.h"

namespace Velmora::Event {

const std::vector<TriggerEntry>& TriggerCatalog()
{
    static const std::vector<TriggerEntry> entries = MainRoadTriggers();
    return entries;
}

const std::vector<HandlerEntry>& HandlerCatalog()
{
    static const std::vector<HandlerEntry> entries = MainRoadHandlers();
    return entries;
}

} // namespace Velmora::Event
