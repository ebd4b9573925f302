#pragma once
// The trigger registry as the driver sees it: triggers by key and their saved working flags.
#include <memory>
#include <string>

#include "Scripts/Base/TableValue.h"

namespace Velmora::Event {

class EventTrigger;

class IEventProducer {
public:
    virtual ~IEventProducer() = default;
    virtual void Reset() = 0;
    virtual void Init(const Base::Table* table) = 0;
    virtual Base::Table Pack() const = 0;
    virtual EventTrigger* GetEventTrigger(const std::string& name) const = 0;
    virtual void RegisterTrigger(const std::string& name, std::unique_ptr<EventTrigger> trigger) = 0;
    virtual void UnRegisterTrigger(const std::string& name) = 0;
};

} // namespace Velmora::Event
