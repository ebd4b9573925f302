/*
 * Lists the triggers and popup handlers for recruitment, enrolment, the examination, the terms and
 * the study moves. Most entries pair a name with a class, plus a stage panel where the handler
 * needs one. The recruitment notices share a single class, so they go through a helper that also
 * hands the handler its own name.
 */
#include "Scripts/Event/MainRoadCatalog.h"

#include <string>

#include "Scripts/Event/CatalogEntries.h"
#include "Scripts/Event/EmployHandler.h"
#include "Scripts/Event/EmployTrigger.h"
#include "Scripts/Event/EnrollHandler.h"
#include "Scripts/Event/EnrollTrigger.h"
#include "Scripts/Event/HighTestHandler.h"
#include "Scripts/Event/HighTestTrigger.h"
#include "Scripts/Event/StudyWorkHandler.h"
#include "Scripts/Event/TeachHandler.h"
#include "Scripts/Event/TeachTrigger.h"

namespace Velmora::Event {

namespace {

// Makes an entry for a class whose constructor takes the event name as a fourth argument, which
// lets one class serve several events.
HandlerEntry Notice(const std::string& name)
{
    // The name is captured by copy because the lambda outlives this call and the caller's string
    // is a temporary. The stage's panel, school and manager are read only when the lambda runs.
    return {name, [name](StageManager& stage) -> std::unique_ptr<EventHandler> {
                return std::make_unique<EmployNoticeHandler>(stage.PopupPanel, stage.SchoolInfo(), stage.EventManager(),
                                                             name);
            }};
}

} // namespace

std::vector<TriggerEntry> MainRoadTriggers()
{
    return {
        Trigger<TrainEmployTrigger>("TrainEmploy"),
        Trigger<SelfEmployTrigger>("SelfEmploy"),
        Trigger<HeadEmployTrigger>("HeadEmploy"),
        Trigger<IntiEmployTrigger>("IntiEmploy"),
        Trigger<EnrollTrigger>("Enroll"),
        Trigger<HighTestBeginTrigger>("HighTestBegin"),
        Trigger<HighTestEndTrigger>("HighTestEnd"),
        Trigger<HighTestScoreTrigger>("HighTestScore"),
        Trigger<HighTestResultTrigger>("HighTestResult"),
        Trigger<FirstTeachTrigger>("FirstTeach"),
        Trigger<SecondTeachTrigger>("SecondTeach"),
    };
}

// StudyUpWork and StudyDownWork have handlers here but no trigger of their own in the list above.
std::vector<HandlerEntry> MainRoadHandlers()
{
    std::vector<HandlerEntry> entries;
    // Each channel adds its start notice and then its stop notice: "Train" yields TrainEmployStart
    // and TrainEmployStop, so the loop adds eight entries.
    for (const char* channel : {"Train", "Self", "Head", "Inti"}) {
        entries.push_back(Notice(std::string(channel) + "EmployStart"));
        entries.push_back(Notice(std::string(channel) + "EmployStop"));
    }
    // The order of the entries is the registration order, and here the channels run the opposite
    // way to the loop above.
    entries.push_back(Handler<IntiEmployWorkHandler>("IntiEmployWork", &StageManager::TstatePanel));
    entries.push_back(Handler<HeadEmployWorkHandler>("HeadEmployWork", &StageManager::TstatePanel));
    entries.push_back(Handler<SelfEmployWorkHandler>("SelfEmployWork", &StageManager::TstatePanel));
    entries.push_back(Handler<TrainEmployWorkHandler>("TrainEmployWork", &StageManager::TstatePanel));
    // A pointer to member names the panel without needing a stage yet; which object it means is
    // settled once a StageManager is at hand.
    entries.push_back(Handler<EnrollStartHandler>("EnrollStart", &StageManager::EnrollPanel));
    entries.push_back(Handler<EnrollWorkHandler>("EnrollWork"));
    entries.push_back(Handler<EnrollStopHandler>("EnrollStop"));
    entries.push_back(Handler<HighTestBeginHandler>("HighTestBegin"));
    entries.push_back(Handler<HighTestEndHandler>("HighTestEnd"));
    entries.push_back(Handler<HighTestScoreHandler>("HighTestScore", &StageManager::ScorePanel));
    entries.push_back(Handler<HighTestResultHandler>("HighTestResult", &StageManager::AdmitPanel));
    entries.push_back(Handler<HighTestFirstHandler>("HighTestFirst", &StageManager::BudgetPanel));
    entries.push_back(Handler<HighTestEliteHandler>("HighTestElite"));
    entries.push_back(Handler<HighTestBonusHandler>("HighTestBonus", &StageManager::BudgetPanel));
    entries.push_back(Handler<HighTestSpreadHandler>("HighTestSpread", &StageManager::BudgetPanel));
    entries.push_back(Handler<OrganBonusHandler>("OrganBonus"));
    entries.push_back(Handler<FirstTeachStartHandler>("FirstTeachStart", &StageManager::CoursePanel));
    entries.push_back(Handler<FirstTeachStopHandler>("FirstTeachStop"));
    entries.push_back(Handler<SecondTeachStartHandler>("SecondTeachStart", &StageManager::CoursePanel));
    entries.push_back(Handler<SecondTeachStopHandler>("SecondTeachStop"));
    entries.push_back(Handler<StudyUpWorkHandler>("StudyUpWork"));
    entries.push_back(Handler<StudyDownWorkHandler>("StudyDownWork"));
    return entries;
}

} // namespace Velmora::Event
