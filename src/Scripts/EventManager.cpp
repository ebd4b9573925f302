/*
 * Moves event records between three owners: the waiting queue, the single on-screen slot and a
 * pool of emptied records. Work pulls the next record through HandleStart, which gives it to its
 * handler; DelocEvent later takes it back, empties it into the pool and starts the pause.
 * _handle_flag is true from the moment a record is shown until the pause ends, which holds back
 * the next event and keeps the stage in Popup.
 */
#include "Scripts/EventManager.h"

#include "Engine/Log.h"
#include "Engine/Scheduler.h"
#include "Scripts/Event/EventHandler.h"
#include "Scripts/StageManager.h"

using Velmora::Base::Table;

EventManager::EventManager(StageManager& manager) : _stage_manager(manager) {}

// Handlers are destroyed with the queue; a pause still pending must not resume into it.
EventManager::~EventManager() { StopPause(); }

std::unique_ptr<EventManager::EventInfo> EventManager::AllocEvent()
{
    if (_free_event_queue.empty()) return std::make_unique<EventInfo>();
    std::unique_ptr<EventInfo> info = std::move(_free_event_queue.front());
    _free_event_queue.pop_front();
    return info;
}

void EventManager::AppendEvent(std::unique_ptr<EventInfo> info)
{
    if (info) _use_event_queue.push_back(std::move(info));
}

std::unique_ptr<EventManager::EventInfo> EventManager::RemoveEvent()
{
    if (_use_event_queue.empty()) return nullptr;
    std::unique_ptr<EventInfo> info = std::move(_use_event_queue.front());
    _use_event_queue.pop_front();
    return info;
}

EventManager::EventHandler* EventManager::GetEventHandler(const std::string& name) const
{
    auto it = _handler_dict.find(name);
    return it == _handler_dict.end() ? nullptr : it->second.get();
}

void EventManager::RegisterHandler(const std::string& name, std::unique_ptr<EventHandler> handler)
{
    // A second registration under the same name destroys the earlier handler.
    _handler_dict[name] = std::move(handler);
}

void EventManager::UnRegisterHandler(const std::string& name) { _handler_dict.erase(name); }

void EventManager::Work()
{
    const StageState state = _stage_manager.State();
    // Other states are left as they are, so the queue cannot push such a stage back to Work or
    // Popup.
    if (state != StageState::Work && state != StageState::Popup) return;
    _stage_manager.SetState(HandleStart() ? StageState::Popup : StageState::Work);
}

bool EventManager::HandleStart()
{
    // Also true during the pause, when the slot is already empty.
    if (_handle_flag) return true;
    // Records without a handler are passed over within one call: with an unknown event ahead of a
    // known one, the known one is shown in the same frame.
    while (std::unique_ptr<EventInfo> info = RemoveEvent()) {
        EventHandler* handler = GetEventHandler(info->Name());
        if (!handler) {
            // Dropped: it goes neither back to the pool nor into a save.
            Engine::Log(Engine::LogLevel::Warn, "MsgManager:没有找到事件" + info->Name() + "对应处理函数");
            continue;
        }
        // The slot and the flag are set before Handle runs, so a handler that returns its record
        // at once passes the check in DelocEvent, and the flag cleared there is not set again
        // afterwards.
        _handle_event = std::move(info);
        _handle_flag = true;
        handler->Handle(*_handle_event);
        return true;
    }
    return false;
}

void EventManager::DelocEvent(EventInfo* info)
{
    if (!info || info != _handle_event.get()) {
        Engine::Log(Engine::LogLevel::Warn, "EventManager: a record that is not on screen was returned");
        return;
    }
    info->Reset();
    // The move leaves the slot null, so returning the same record twice is refused by the check
    // above.
    _free_event_queue.push_back(std::move(_handle_event));
    StopPause();
    // With nothing waiting there is no pause, and an event posted later can be shown at the next
    // Work.
    if (_use_event_queue.empty()) {
        _handle_flag = false;
        return;
    }
    _pause = _stage_manager.StartCoroutine(
        Pause(StageManager::Instance ? StageManager::Instance->PopupInter : _stage_manager.PopupInter));
    // An inactive stage cannot run the pause; waiting on it would hold the queue for good.
    if (!_pause) _handle_flag = false;
}

Engine::Routine EventManager::Pause(float seconds)
{
    co_await Engine::WaitSeconds{seconds};
    // Cleared before the routine ends, so StopPause does not try to stop a routine that has
    // finished.
    _pause = {};
    _handle_flag = false;
}

void EventManager::StopPause()
{
    if (_pause) Engine::Scheduler::Stop(_pause);
    _pause = {};
}

void EventManager::Reset()
{
    StopPause();
    if (_handle_event) {
        // The handler is cancelled while the record still holds its arguments; only then is the
        // record emptied.
        if (EventHandler* handler = GetEventHandler(_handle_event->Name())) handler->Cancel();
        _handle_event->Reset();
        _free_event_queue.push_back(std::move(_handle_event));
    }
    _handle_flag = false;
    while (std::unique_ptr<EventInfo> info = RemoveEvent()) {
        info->Reset();
        _free_event_queue.push_back(std::move(info));
    }
}

void EventManager::Init(const Table* table)
{
    Reset();
    if (!table || !table->is_object()) return;
    const auto* list = Velmora::Base::Find(*table, "uselist");
    if (!list || !list->is_array()) return;
    for (const auto& element : *list) {
        if (!element.is_object()) continue;
        std::unique_ptr<EventInfo> info = AllocEvent();
        info->Init(&element);
        // An event no handler takes is dropped with its warning when its turn comes.
        AppendEvent(std::move(info));
    }
}

Table EventManager::Pack() const
{
    Table list = Table::array();
    // The event on screen is saved first, so after a load it is the first to be shown again.
    if (_handle_event) list.push_back(_handle_event->Pack());
    for (const auto& info : _use_event_queue) list.push_back(info->Pack());
    Table table = Table::object();
    table["uselist"] = std::move(list);
    return table;
}
