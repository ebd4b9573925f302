#pragma once
// The triggers and handlers of the school year's main road (recruitment, enrolment, the
// national examination and the terms), in registration order, for the stage's catalogue.
#include <vector>

#include "Scripts/Event/EventCatalog.h"

namespace Velmora::Event {

std::vector<TriggerEntry> MainRoadTriggers();
std::vector<HandlerEntry> MainRoadHandlers();

} // namespace Velmora::Event
