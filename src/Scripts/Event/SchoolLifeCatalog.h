#pragma once
// The triggers and handlers of the school year's life (level changes, activities, the fixed
// sponsorship, teacher retirements), in registration order, for the stage's catalogue.
#include <vector>

#include "Scripts/Event/EventCatalog.h"

namespace Velmora::Event {

std::vector<TriggerEntry> SchoolLifeTriggers();
std::vector<HandlerEntry> SchoolLifeHandlers();

} // namespace Velmora::Event
