#pragma once
// The base of every handler: it shows one event at a time in the shared popup and ends it with
// Finish. A fault anywhere in the handler's work for an event (filling the popup, a button or
// the automatic close, a screen callback bound through Guard) is logged, the popup is reset and
// the event finished, so that a broken event can never hold the game clock.
#include <functional>
#include <string>

#include "Scripts/Conf/Containers.h"
#include "Scripts/Conf/PopupMsg.h"
#include "Scripts/Event/IEventManager.h"

namespace Engine {
class GameObject;
}
namespace Velmora::Data {
class SchoolInfo;
}
class PopupControl;

namespace Velmora::Event {

class EventHandler {
public:
    // panel carries the PopupControl; std::invalid_argument when it is missing.
    EventHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager);
    virtual ~EventHandler() = default;
    EventHandler(const EventHandler&) = delete;
    EventHandler& operator=(const EventHandler&) = delete;

    // Called by the queue with the record it keeps on screen until Finish.
    void Handle(EventInfo& info);
    void Finish();
    // Forgets the event on screen without finishing it (the queue was reset under it).
    void Cancel();

    const EventInfo* Event() const { return _event_info; }

protected:
    virtual void OnHandle(EventInfo& info) = 0;
    virtual void OnFinish() = 0;

    // The popup texts of an event name; nullptr (logged) when the table has no such row, so that
    // the gap fails that handler's events instead of the whole stage.
    static Conf::Ref<Conf::PopupMsg> PopupRow(const std::string& name);
    // An action for a screen's close callback: a fault in it finishes the event like a fault in
    // a popup button.
    std::function<void()> Guard(std::function<void()> action);

    EventInfo* _event_info = nullptr;
    Engine::GameObject* _show_panel;
    Data::SchoolInfo& _school_info;
    Conf::Ref<Conf::PopupMsg> _popup_msg;
    PopupControl* _popup_control;
    IEventManager& _event_manager;

private:
    void Fail(const std::string& what);
    void Release();
};

} // namespace Velmora::Event
