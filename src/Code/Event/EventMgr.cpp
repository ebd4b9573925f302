/*
 * Moves event records between a pending queue and a pool, each held by one unique_ptr at a time.
 * Alloc takes a pooled record or makes one, Append queues it, and Remove and Init send it back
 * through Deloc. Loading rebuilds the pending queue in the order Pack wrote it.
 */
#include "Code/Event/EventMgr.h"

#include <stdexcept>

using Velmora::Base::List;
using Velmora::Base::Table;
using Velmora::Base::Value;

EventData& EventMgr::First()
{
    if (use_queue.empty()) throw std::out_of_range("EventMgr: First on an empty queue");
    return *use_queue.front();
}

std::unique_ptr<EventData> EventMgr::Alloc()
{
    if (free_queue.empty()) return std::make_unique<EventData>();
    auto data = std::move(free_queue.front());
    free_queue.pop_front();
    return data;
}

void EventMgr::Deloc(std::unique_ptr<EventData> data)
{
    if (!data) return;
    data->Reset();
    free_queue.push_back(std::move(data));
}

void EventMgr::Append(std::unique_ptr<EventData> data)
{
    if (data) use_queue.push_back(std::move(data));
}

std::optional<EventData> EventMgr::Remove()
{
    if (use_queue.empty()) return std::nullopt;
    auto head = std::move(use_queue.front());
    use_queue.pop_front();
    // Reset runs before the copy, so the caller receives the name with an empty argument table.
    head->Reset();
    EventData removed = *head;
    Deloc(std::move(head));
    return removed;
}

void EventMgr::Init()
{
    while (!use_queue.empty()) {
        Deloc(std::move(use_queue.front()));
        use_queue.pop_front();
    }
}

void EventMgr::Init(const Value& table)
{
    // Pending records are dropped before "uses" is examined, so a missing or malformed list leaves
    // the queue empty.
    Init();
    const Value* uses = Velmora::Base::Find(table, "uses");
    if (!uses) return;
    if (!uses->is_array()) throw Velmora::Base::ValueError("EventMgr: \"uses\" is not a list");
    for (const Value& saved : *uses) {
        auto data = Alloc();
        // If this raises, the entries loaded earlier stay queued.
        data->Init(saved);
        Append(std::move(data));
    }
}

Table EventMgr::Pack() const
{
    List uses = List::array();
    for (const auto& data : use_queue) uses.push_back(data->Pack());
    return Table{{"uses", std::move(uses)}};
}
