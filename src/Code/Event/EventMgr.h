#pragma once
// The framework's event queue: pending records in arrival order, spent ones kept for reuse.
// Only the pending queue is saved.
#include <deque>

#include "Code/Event/IEventMgr.h"

class EventMgr : public IEventMgr {
public:
    std::int32_t Count() const override { return static_cast<std::int32_t>(use_queue.size()); }
    EventData& First() override;
    std::unique_ptr<EventData> Alloc() override;
    void Deloc(std::unique_ptr<EventData> data) override;
    void Append(std::unique_ptr<EventData> data) override;
    std::optional<EventData> Remove() override;

    // Empties the pending queue into the pool.
    void Init();
    // Then loads the "uses" list; a "uses" that is not a list raises ValueError.
    void Init(const Velmora::Base::Value& table);
    Velmora::Base::Table Pack() const;

private:
    std::deque<std::unique_ptr<EventData>> use_queue;
    std::deque<std::unique_ptr<EventData>> free_queue;
};
