#pragma once
// The base of a handler that takes one record at a time and may keep working on it until Finish.
#include <utility>

#include "Code/Event/EventData.h"

template <typename T>
class EventHdlr {
public:
    explicit EventHdlr(T main) : main(std::move(main)) {}
    virtual ~EventHdlr() = default;

    // Makes data current (replacing any current one without OnFinish) and asks OnHandle; a
    // handler that does not go on is idle again at once. No record: false, nothing changes.
    bool Handle(EventData* data)
    {
        if (!data) return false;
        this->data = data;
        if (OnHandle()) return true;
        this->data = nullptr;
        return false;
    }

    virtual void Finish()
    {
        if (!data) return;
        OnFinish();
        data = nullptr;
    }

    bool Busy() const { return data != nullptr; }

protected:
    // True: the handling goes on until Finish.
    virtual bool OnHandle() = 0;
    virtual void OnFinish() = 0;

    T main;
    // The record being handled, owned by its queue; none while idle.
    EventData* data = nullptr;
};
