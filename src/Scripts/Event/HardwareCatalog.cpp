/*
 * Registers the aged-hardware reminder: trigger and handler share the name "BuildAging", and the
 * handler also receives the hardware detail panel as an extra constructor argument.
 */
#include "Scripts/Event/HardwareCatalog.h"

#include "Scripts/Event/BuildAgingHandler.h"
#include "Scripts/Event/BuildAgingTrigger.h"
#include "Scripts/Event/CatalogEntries.h"

namespace Velmora::Event {

std::vector<TriggerEntry> HardwareTriggers()
{
    return {
        Trigger<BuildAgingTrigger>("BuildAging"),
    };
}

std::vector<HandlerEntry> HardwareHandlers()
{
    return {
        Handler<BuildAgingHandler>("BuildAging", &StageManager::HdetailPanel),
    };
}

} // namespace Velmora::Event
