/*
 * Lists the triggers and popup handlers for level changes, activities, sponsorship and retirement.
 * Handler names are event names: the single TeacherRetire trigger posts both TeacherRecom and
 * TeacherRetire, and each has its handler here.
 */
#include "Scripts/Event/SchoolLifeCatalog.h"

#include "Scripts/Event/ActiveHandler.h"
#include "Scripts/Event/ActiveTrigger.h"
#include "Scripts/Event/CatalogEntries.h"
#include "Scripts/Event/FixedSponsorHandler.h"
#include "Scripts/Event/FixedSponsorTrigger.h"
#include "Scripts/Event/LevelHandler.h"
#include "Scripts/Event/RetireHandler.h"
#include "Scripts/Event/RetireTrigger.h"

namespace Velmora::Event {

std::vector<TriggerEntry> SchoolLifeTriggers()
{
    return {
        Trigger<ActiveDealTrigger>("ActiveDeal"),
        Trigger<FixedSponsorTrigger>("FixedSponsor"),
        Trigger<TeacherRetireTrigger>("TeacherRetire"),
    };
}

// LevelUp and LevelDown have no trigger in the list above. A renamed entry must keep matching the
// name under which its event is posted.
std::vector<HandlerEntry> SchoolLifeHandlers()
{
    return {
        Handler<LevelUpHandler>("LevelUp"),
        Handler<LevelDownHandler>("LevelDown"),
        Handler<ActiveAskHandler>("ActiveAsk", &StageManager::BudgetPanel, &StageManager::SstatePanel),
        Handler<ActiveHoldHandler>("ActiveHold"),
        Handler<FixedSponsorHandler>("FixedSponsor"),
        Handler<TeacherRecomHandler>("TeacherRecom"),
        Handler<TeacherRetireHandler>("TeacherRetire"),
    };
}

} // namespace Velmora::Event
