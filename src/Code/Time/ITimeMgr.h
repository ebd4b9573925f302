#pragma once
// A calendar's position as one integer, so that a save-data root can hold any calendar.
#include <cstdint>

#include "Scripts/Base/Delegate.h"

// The callback of every calendar event, without arguments.
using DateChangeEvent = Velmora::Base::Delegate<>;

class ITimeMgr {
public:
    virtual ~ITimeMgr() = default;
    virtual std::int32_t CurrentDate() const = 0;
};
