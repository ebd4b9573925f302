/*
 * Two plain functions build fresh lists that pair a name with a class for transfers and random
 * incidents. The triggers go in one list, the popup handlers in the other. Handler entries that
 * need more than the common popup also name the stage panels concerned.
 */
#include "Scripts/Event/IncidentCatalog.h"

#include "Scripts/Event/CatalogEntries.h"
#include "Scripts/Event/ThingCalcTrigger.h"
#include "Scripts/Event/ThingHandler.h"
#include "Scripts/Event/TransferHandler.h"
#include "Scripts/Event/TransferTrigger.h"

namespace Velmora::Event {

std::vector<TriggerEntry> IncidentTriggers()
{
    return {
        Trigger<FirstTransferTrigger>("FirstTransfer"),
        Trigger<SecondTransferTrigger>("SecondTransfer"),
        Trigger<ThingCalcTrigger>("ThingCalc"),
    };
}

std::vector<HandlerEntry> IncidentHandlers()
{
    // The names are per outcome, not per trigger: the first and second transfer each have an In
    // and an Out handler.
    return {
        Handler<FirstTransferInHandler>("FirstTransferIn"),
        Handler<FirstTransferOutHandler>("FirstTransferOut"),
        Handler<SecondTransferInHandler>("SecondTransferIn"),
        Handler<SecondTransferOutHandler>("SecondTransferOut", &StageManager::LoanPanel),
        Handler<ThingAppearHandler>("ThingAppear", &StageManager::BudgetPanel, &StageManager::TstatePanel),
        Handler<ThingResultHandler>("ThingResult"),
    };
}

} // namespace Velmora::Event
