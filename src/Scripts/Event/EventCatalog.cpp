#include "Scripts/Event/EventCatalog.h"

namespace Velmora::Event {

const std::vector<TriggerEntry>& TriggerCatalog()
{
    static const std::vector<TriggerEntry> entries = {};
    return entries;
}

const std::vector<HandlerEntry>& HandlerCatalog()
{
    static const std::vector<HandlerEntry> entries = {};
    return entries;
}

} // namespace Velmora::Event
