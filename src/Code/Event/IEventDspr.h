#pragma once
// A registry of handlers by event name; it refers to handlers it does not own.
#include <string>
#include <string_view>

#include "Code/Event/EventHdlr.h"

template <typename T>
class IEventDspr {
public:
    virtual ~IEventDspr() = default;
    // None when no handler is registered under name.
    virtual EventHdlr<T>* GetHandler(std::string_view name) = 0;
    virtual void RegHandler(const std::string& name, EventHdlr<T>* handler) = 0;
    virtual void URegHandler(std::string_view name) = 0;
};
