#pragma once
// An event queue with a free pool of records. A record is owned by the queue, the pool or the one
// caller that holds it, and moves between them whole.
#include <cstdint>
#include <memory>
#include <optional>

#include "Code/Event/EventData.h"

class IEventMgr {
public:
    virtual ~IEventMgr() = default;
    virtual std::int32_t Count() const = 0;
    // The pending head, left in place; raises std::out_of_range when the queue is empty.
    virtual EventData& First() = 0;
    // A record to fill: the oldest pooled one (arguments empty, old name kept) or a new one.
    virtual std::unique_ptr<EventData> Alloc() = 0;
    // Back to the pool, arguments cleared; none is ignored.
    virtual void Deloc(std::unique_ptr<EventData> data) = 0;
    // To the tail of the pending queue; none is ignored.
    virtual void Append(std::unique_ptr<EventData> data) = 0;
    // Takes the head off into the pool; gives a detached copy of it (name kept, arguments
    // cleared), or nothing when the queue is empty.
    virtual std::optional<EventData> Remove() = 0;
};
