/*
 * Lists the money events twice, as triggers and as handlers, tied together by the same name text
 * in both lists.
 */
#include "Scripts/Event/FinanceCatalog.h"

#include "Scripts/Event/CatalogEntries.h"
#include "Scripts/Event/ExpendHandler.h"
#include "Scripts/Event/ExpendTrigger.h"

namespace Velmora::Event {

std::vector<TriggerEntry> FinanceTriggers()
{
    return {
        Trigger<ExpendAddTrigger>("ExpendAdd"),
        Trigger<ExpendWarnTrigger>("ExpendWarn"),
        Trigger<ExpendPayTrigger>("ExpendPay"),
    };
}

std::vector<HandlerEntry> FinanceHandlers()
{
    // The extra panels stand in the order of each handler's constructor parameters, where all of
    // them share one type.
    return {
        Handler<ExpendAddHandler>("ExpendAdd"),
        Handler<ExpendWarnHandler>("ExpendWarn", &StageManager::BudgetPanel, &StageManager::SponsorPanel),
        Handler<ExpendPayHandler>("ExpendPay", &StageManager::SheetPanel, &StageManager::OverPanel,
                                  &StageManager::LoanPanel),
    };
}

} // namespace Velmora::Event
