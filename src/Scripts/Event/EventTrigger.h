#pragma once
// The base of every trigger: on a game day the registry starts, works or stops it, and the
// trigger decides whether to post a named event. Start and Stop switch the working flag around
// their hooks; Work reaches OnWork only while working and while the gate OnCheck allows.
#include "Scripts/Event/IEventManager.h"

namespace Velmora::Data {
class SchoolInfo;
}

namespace Velmora::Event {

class EventTrigger {
public:
    EventTrigger(Data::SchoolInfo& school, IEventManager& manager) : _school_info(school), _event_manager(manager) {}
    virtual ~EventTrigger() = default;
    EventTrigger(const EventTrigger&) = delete;
    EventTrigger& operator=(const EventTrigger&) = delete;

    // Set directly by the registry's reset and restore, which call no hook.
    bool IsWork() const { return _is_work; }
    void SetIsWork(bool value) { _is_work = value; }

    void Start();
    void Work();
    // Runs OnStop even on an idle trigger.
    void Stop();

protected:
    virtual void OnStart() = 0;
    virtual void OnWork() = 0;
    virtual void OnStop() = 0;
    virtual bool OnCheck() = 0;

    Data::SchoolInfo& _school_info;
    IEventManager& _event_manager;

private:
    bool _is_work = false;
};

} // namespace Velmora::Event
