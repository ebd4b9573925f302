#pragma once
// Building blocks of the family catalogues: a trigger built from the school and the queue, and a
// handler built from the stage's popup, school and queue followed by the given screens of the
// stage, in that order.
#include <memory>
#include <string>

#include "Scripts/Event/EventCatalog.h"
#include "Scripts/StageManager.h"

namespace Velmora::Event {

template <typename T>
TriggerEntry Trigger(std::string key)
{
    return {std::move(key), [](Data::SchoolInfo& school, IEventManager& manager) -> std::unique_ptr<EventTrigger> {
                return std::make_unique<T>(school, manager);
            }};
}

template <typename T, typename... Panels>
HandlerEntry Handler(std::string name, Panels... panels)
{
    return {std::move(name), [panels...](StageManager& stage) -> std::unique_ptr<EventHandler> {
                return std::make_unique<T>(stage.PopupPanel, stage.SchoolInfo(), stage.EventManager(),
                                           stage.*panels...);
            }};
}

} // namespace Velmora::Event
