#pragma once
// The triggers and handlers that the running game registers, in registration order. Each event
// family adds its rows here: a trigger is registered under its key, a handler under its event
// name (which is also the key of its PopupMsg row); a handler is built with the stage's shared
// popup panel and whatever screens of the stage it opens.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/Event/EventHandler.h"
#include "Scripts/Event/EventTrigger.h"

class StageManager;

namespace Velmora::Event {

struct TriggerEntry {
    std::string key;
    std::function<std::unique_ptr<EventTrigger>(Data::SchoolInfo&, IEventManager&)> make;
};

struct HandlerEntry {
    std::string name;
    std::function<std::unique_ptr<EventHandler>(StageManager&)> make;
};

const std::vector<TriggerEntry>& TriggerCatalog();
const std::vector<HandlerEntry>& HandlerCatalog();

} // namespace Velmora::Event
