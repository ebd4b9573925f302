#pragma once
// The triggers and handlers of the student transfers and the random incidents, in registration
// order, for the stage's catalogue.
#include <vector>

#include "Scripts/Event/EventCatalog.h"

namespace Velmora::Event {

std::vector<TriggerEntry> IncidentTriggers();
std::vector<HandlerEntry> IncidentHandlers();

} // namespace Velmora::Event
