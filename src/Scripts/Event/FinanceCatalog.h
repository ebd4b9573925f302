#pragma once
// The triggers and handlers of the school's money (the monthly sponsorship, the budget warning
// and the monthly bill), in registration order, for the stage's catalogue.
#include <vector>

#include "Scripts/Event/EventCatalog.h"

namespace Velmora::Event {

std::vector<TriggerEntry> FinanceTriggers();
std::vector<HandlerEntry> FinanceHandlers();

} // namespace Velmora::Event
