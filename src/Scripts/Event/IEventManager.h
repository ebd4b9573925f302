#pragma once
// The event queue as triggers and handlers see it, and the queued record itself.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "Scripts/Base/TableValue.h"

namespace Velmora::Event {

class EventHandler;

// One queued event: the name of the handler that shows it and its arguments. Arguments are
// 32-bit integers under text keys, except "info", which holds a nested table or list.
class EventInfo {
public:
    EventInfo();

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    Base::Table& Args() { return _args; }
    const Base::Table& Args() const { return _args; }

    // The integer under key, read through its text form so that a posted number and one restored
    // from a save read alike; def when absent. ValueError when the value is not an integer.
    std::int32_t GetInt(std::string_view key, std::int32_t def = 0) const;
    void SetInt(const std::string& key, std::int32_t value) { _args[key] = value; }

    // Clears the arguments; the name stays (a pooled record is always renamed before use).
    void Reset() { _args = Base::Table::object(); }
    // Takes "name" and "args" when present; an "args" that is not an object empties the arguments.
    void Init(const Base::Table* table);
    // {"name": ..., "args": {...}}
    Base::Table Pack() const;

private:
    std::string _name;
    Base::Table _args;
};

// Records are owned by the queue: AllocEvent hands one out, AppendEvent takes it back, and the
// record on screen stays the queue's until its handler passes it to DelocEvent.
class IEventManager {
public:
    virtual ~IEventManager() = default;
    virtual void Reset() = 0;
    virtual void Init(const Base::Table* table) = 0;
    virtual Base::Table Pack() const = 0;
    virtual std::unique_ptr<EventInfo> AllocEvent() = 0;
    virtual void DelocEvent(EventInfo* info) = 0;
    virtual void AppendEvent(std::unique_ptr<EventInfo> info) = 0;
    virtual std::unique_ptr<EventInfo> RemoveEvent() = 0;
    virtual EventHandler* GetEventHandler(const std::string& name) const = 0;
    virtual void RegisterHandler(const std::string& name, std::unique_ptr<EventHandler> handler) = 0;
    virtual void UnRegisterHandler(const std::string& name) = 0;
};

} // namespace Velmora::Event
