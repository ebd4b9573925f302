/*
 * Takes an event from its display to its release. _event_info marks the event on screen and is
 * null when there is none, which is how late or repeated callbacks are recognised. Finish and Fail
 * both end in Release, which returns the record to the queue; Cancel only forgets it.
 */
#include "Scripts/Event/EventHandler.h"

#include <exception>
#include <stdexcept>

#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/PopupControl.h"

namespace Velmora::Event {

EventHandler::EventHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager)
    : _show_panel(panel), _school_info(school), _event_manager(manager)
{
    _popup_control = panel ? panel->GetComponent<PopupControl>() : nullptr;
    if (!_popup_control) throw std::invalid_argument("the event popup panel has no PopupControl");
}

Conf::Ref<Conf::PopupMsg> EventHandler::PopupRow(const std::string& name)
{
    if (const auto* row = Conf::ConfManager::Instance().PopupMsgs.find(name)) return *row;
    Engine::Log(Engine::LogLevel::Error, "PopupMsgs has no row \"" + name + "\"");
    return nullptr;
}

void EventHandler::Handle(EventInfo& info)
{
    // Set before anything can throw, so that Fail has an event to name and release.
    _event_info = &info;
    // The popup is shared, so each event points its fault call at the handler now showing.
    _popup_control->SetFaultCall([this](const std::string& what) { Fail(what); });
    try {
        if (!_popup_msg) throw std::runtime_error("no popup texts");
        _popup_control->PlaySound(_popup_msg->sound);
        _show_panel->SetActive(true);
        OnHandle(info);
    } catch (const std::exception& ex) {
        Fail(ex.what());
    }
}

void EventHandler::Finish()
{
    if (!_event_info) return;
    OnFinish();
    Release();
}

void EventHandler::Cancel()
{
    if (!_event_info) return;
    _popup_control->ResetButton();
    _show_panel->SetActive(false);
    _event_info = nullptr;
}

// The returned function holds this handler's pointer, so the handler must outlive any screen that
// keeps it.
std::function<void()> EventHandler::Guard(std::function<void()> action)
{
    return [this, action = std::move(action)] {
        try {
            action();
        } catch (const std::exception& ex) {
            Fail(ex.what());
        }
    };
}

void EventHandler::Fail(const std::string& what)
{
    const std::string name = _event_info ? _event_info->Name() : std::string("?");
    Engine::Log(Engine::LogLevel::Error, "event " + name + " failed: " + what);
    // An action may fail after it already finished its event; nothing is left to end then.
    if (!_event_info) return;
    try {
        // A failure in OnFinish is only logged, so the release below still happens.
        OnFinish();
    } catch (const std::exception& ex) {
        Engine::Log(Engine::LogLevel::Error, "event " + name + " failed to finish: " + ex.what());
    }
    _popup_control->ResetButton();
    Release();
}

void EventHandler::Release()
{
    EventInfo* info = _event_info;
    // Cleared first, so Event() never gives out a record the queue is already taking back.
    _event_info = nullptr;
    _event_manager.DelocEvent(info);
    _show_panel->SetActive(false);
}

} // namespace Velmora::Event
