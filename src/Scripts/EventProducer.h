#pragma once
// The trigger registry: the triggers by key and, once per game day, the three schedules that
// drive them: single dates (TriggerPoint), yearly windows (TriggerFixed) and the recruitment
// campaigns the player opened (EmployItem). Each row is handled on its own: an unregistered key
// or a fault is logged and the run goes on with the next row.
#include <cstdint>
#include <memory>
#include <string>

#include "Scripts/Base/OrderedMap.h"
#include "Scripts/Event/EventTrigger.h"
#include "Scripts/Event/IEventProducer.h"

class StageManager;

class EventProducer : public Velmora::Event::IEventProducer {
public:
    using EventTrigger = Velmora::Event::EventTrigger;

    explicit EventProducer(StageManager& manager) : _stage_manager(manager) {}

    // Every trigger idle, without its stop hook.
    void Reset() override;
    // Reset, then the working flags of "flags"; no start hook runs.
    void Init(const Velmora::Base::Table* table) override;
    // {"flags": {key: "True" | "False"}} over the registered triggers, in registration order.
    Velmora::Base::Table Pack() const override;
    EventTrigger* GetEventTrigger(const std::string& name) const override;
    void RegisterTrigger(const std::string& name, std::unique_ptr<EventTrigger> trigger) override;
    void UnRegisterTrigger(const std::string& name) override { _trigger_dict.erase(name); }

    // Single dates, then windows, then open campaigns.
    void Work();
    // Stops the trigger of recruitment channel id (its campaign ended).
    void StopEmploy(std::int32_t id);

private:
    void WorkPoint();
    void WorkFixed();
    void WorkEmploy();
    // The trigger under key; nullptr with the key written to the error log.
    EventTrigger* Scheduled(const std::string& key) const;

    StageManager& _stage_manager;
    Velmora::Base::OrderedMap<std::string, std::unique_ptr<EventTrigger>> _trigger_dict;
};
