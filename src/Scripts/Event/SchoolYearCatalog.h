#pragma once
// The triggers and handlers of the school year's honours (regular tests and their rewards,
// contests, medals and alumni stories), in registration order, for the stage's catalogue.
#include <vector>

#include "Scripts/Event/EventCatalog.h"

namespace Velmora::Event {

std::vector<TriggerEntry> SchoolYearTriggers();
std::vector<HandlerEntry> SchoolYearHandlers();

} // namespace Velmora::Event
