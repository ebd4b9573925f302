#pragma once
// The event queue: events posted on a game day wait here and are shown one at a time, each by
// the handler registered under its name, with a pause of the driver's PopupInter seconds
// between two popups. While an event is on screen or the queue pauses, the stage stays in state
// Popup and the clock stands still.
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "Engine/Routine.h"
#include "Scripts/Event/IEventManager.h"

class StageManager;

class EventManager : public Velmora::Event::IEventManager {
public:
    using EventInfo = Velmora::Event::EventInfo;
    using EventHandler = Velmora::Event::EventHandler;

    explicit EventManager(StageManager& manager);
    ~EventManager() override;

    void Reset() override;
    void Init(const Velmora::Base::Table* table) override;
    // {"uselist": [the event on screen, then the queue in order]}
    Velmora::Base::Table Pack() const override;
    // The oldest pooled record (empty arguments, its last name) or a new one.
    std::unique_ptr<EventInfo> AllocEvent() override;
    // Ends the event on screen; a record that is not the one on screen is refused (logged).
    void DelocEvent(EventInfo* info) override;
    void AppendEvent(std::unique_ptr<EventInfo> info) override;
    std::unique_ptr<EventInfo> RemoveEvent() override;
    EventHandler* GetEventHandler(const std::string& name) const override;
    void RegisterHandler(const std::string& name, std::unique_ptr<EventHandler> handler) override;
    void UnRegisterHandler(const std::string& name) override;

    // Once per frame, after the clock; acts only in states Work and Popup.
    void Work();

    const EventInfo* HandleEvent() const { return _handle_event.get(); }
    std::size_t QueueCount() const { return _use_event_queue.size(); }

private:
    bool HandleStart();
    void StopPause();
    Engine::Routine Pause(float seconds);

    bool _handle_flag = false;
    std::unique_ptr<EventInfo> _handle_event;
    StageManager& _stage_manager;
    std::deque<std::unique_ptr<EventInfo>> _use_event_queue;
    std::deque<std::unique_ptr<EventInfo>> _free_event_queue;
    std::map<std::string, std::unique_ptr<EventHandler>> _handler_dict;
    Engine::RoutineHandle _pause;
};
