#include "Scripts/Event/MainRoadCatalog.h"

#include <string>

#include "Scripts/Event/EmployHandler.h"
#include "Scripts/Event/EmployTrigger.h"
#include "Scripts/Event/EnrollHandler.h"
#include "Scripts/Event/EnrollTrigger.h"
#include "Scripts/StageManager.h"

namespace Velmora::Event {

namespace {

template <typename T>
TriggerEntry Trigger(std::string key)
{
    return {std::move(key), [](Data::SchoolInfo& school, IEventManager& manager) -> std::unique_ptr<EventTrigger> {
                return std::make_unique<T>(school, manager);
            }};
}

// A handler built with the popup and one screen of the stage.
template <typename T>
HandlerEntry WithPanel(std::string name, Engine::GameObject* StageManager::*panel)
{
    return {std::move(name), [panel](StageManager& stage) -> std::unique_ptr<EventHandler> {
                return std::make_unique<T>(stage.PopupPanel, stage.SchoolInfo(), stage.EventManager(), stage.*panel);
            }};
}

template <typename T>
HandlerEntry Plain(std::string name)
{
    return {std::move(name), [](StageManager& stage) -> std::unique_ptr<EventHandler> {
                return std::make_unique<T>(stage.PopupPanel, stage.SchoolInfo(), stage.EventManager());
            }};
}

HandlerEntry Notice(const std::string& name)
{
    return {name, [name](StageManager& stage) -> std::unique_ptr<EventHandler> {
                return std::make_unique<EmployNoticeHandler>(stage.PopupPanel, stage.SchoolInfo(), stage.EventManager(), name);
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
    };
}

std::vector<HandlerEntry> MainRoadHandlers()
{
    std::vector<HandlerEntry> entries;
    for (const char* channel : {"Train", "Self", "Head", "Inti"}) {
        entries.push_back(Notice(std::string(channel) + "EmployStart"));
        entries.push_back(Notice(std::string(channel) + "EmployStop"));
    }
    entries.push_back(WithPanel<IntiEmployWorkHandler>("IntiEmployWork", &StageManager::TstatePanel));
    entries.push_back(WithPanel<HeadEmployWorkHandler>("HeadEmployWork", &StageManager::TstatePanel));
    entries.push_back(WithPanel<SelfEmployWorkHandler>("SelfEmployWork", &StageManager::TstatePanel));
    entries.push_back(WithPanel<TrainEmployWorkHandler>("TrainEmployWork", &StageManager::TstatePanel));
    entries.push_back(WithPanel<EnrollStartHandler>("EnrollStart", &StageManager::EnrollPanel));
    entries.push_back(Plain<EnrollWorkHandler>("EnrollWork"));
    entries.push_back(Plain<EnrollStopHandler>("EnrollStop"));
    return entries;
}

} // namespace Velmora::Event
