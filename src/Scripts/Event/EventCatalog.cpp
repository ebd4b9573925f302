/*
 * Joins the rows of the event families into one trigger list and one handler list. Each list is
 * built on the first call and then shared by reference. The families stand in the same order in
 * both, and that order is the registration order, so moving a line here changes it.
 */
#include "Scripts/Event/EventCatalog.h"

#include "Scripts/Event/FinanceCatalog.h"
#include "Scripts/Event/HardwareCatalog.h"
#include "Scripts/Event/IncidentCatalog.h"
#include "Scripts/Event/MainRoadCatalog.h"
#include "Scripts/Event/SchoolLifeCatalog.h"
#include "Scripts/Event/SchoolYearCatalog.h"

namespace Velmora::Event {

namespace {

// Each family's entries follow the earlier families' in registration order.
template <typename Entry>
void Append(std::vector<Entry>& all, std::vector<Entry> family)
{
    // The family was passed by value, so its entries can be moved out.
    for (Entry& entry : family) all.push_back(std::move(entry));
}

} // namespace

const std::vector<TriggerEntry>& TriggerCatalog()
{
    // A local static is initialised once, so references handed out earlier stay valid on later
    // calls.
    static const std::vector<TriggerEntry> entries = [] {
        std::vector<TriggerEntry> all = MainRoadTriggers();
        Append(all, SchoolLifeTriggers());
        Append(all, FinanceTriggers());
        Append(all, SchoolYearTriggers());
        Append(all, HardwareTriggers());
        Append(all, IncidentTriggers());
        return all;
    }();
    return entries;
}

const std::vector<HandlerEntry>& HandlerCatalog()
{
    static const std::vector<HandlerEntry> entries = [] {
        std::vector<HandlerEntry> all = MainRoadHandlers();
        Append(all, SchoolLifeHandlers());
        Append(all, FinanceHandlers());
        Append(all, SchoolYearHandlers());
        Append(all, HardwareHandlers());
        Append(all, IncidentHandlers());
        return all;
    }();
    return entries;
}

} // namespace Velmora::Event
