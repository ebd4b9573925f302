#pragma once
// The triggers and handlers of the school's hardware (the aged-hardware reminder), in
// registration order, for the stage's catalogue.
#include <vector>

#include "Scripts/Event/EventCatalog.h"

namespace Velmora::Event {

std::vector<TriggerEntry> HardwareTriggers();
std::vector<HandlerEntry> HardwareHandlers();

} // namespace Velmora::Event
