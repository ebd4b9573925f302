/*
 * Lists the triggers and popup handlers for tests, contests, medals and stories. Trigger and
 * handler names are separate lists that may share a string, as MedalIssue and StoryAppear do: the
 * trigger posts an event under that name and the handler shows it.
 */
#include "Scripts/Event/SchoolYearCatalog.h"

#include "Scripts/Event/CatalogEntries.h"
#include "Scripts/Event/ContestHandler.h"
#include "Scripts/Event/ContestTrigger.h"
#include "Scripts/Event/ExamineHandler.h"
#include "Scripts/Event/ExamineTrigger.h"
#include "Scripts/Event/MedalHandler.h"
#include "Scripts/Event/MedalTrigger.h"
#include "Scripts/Event/StoryHandler.h"
#include "Scripts/Event/StoryTrigger.h"

namespace Velmora::Event {

std::vector<TriggerEntry> SchoolYearTriggers()
{
    return {
        Trigger<ExamineTrigger>("Examine"),
        Trigger<ContestFinalTrigger>("ContestFinal"),
        Trigger<MedalIssueTrigger>("MedalIssue"),
        Trigger<StoryAppearTrigger>("StoryAppear"),
    };
}

std::vector<HandlerEntry> SchoolYearHandlers()
{
    // Only the two test popups name an extra panel, the scores for one and the budget for the
    // other.
    return {
        Handler<ExamineHandler>("Examine", &StageManager::ScorePanel),
        Handler<ExamineBonusHandler>("ExamineBonus", &StageManager::BudgetPanel),
        Handler<ContestBeginHandler>("ContestBegin"),
        Handler<ContestEndHandler>("ContestEnd"),
        Handler<MedalIssueHandler>("MedalIssue"),
        Handler<StoryAppearHandler>("StoryAppear"),
    };
}

} // namespace Velmora::Event
