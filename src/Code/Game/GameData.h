#pragma once
// The common base of the framework's data objects: an overridable reset, and notifications that
// call a listener list only when it has listeners.
#include <type_traits>

#include "Code/Game/SaveData.h"
#include "Scripts/Base/Delegate.h"

template <typename... Args>
using GameNotifyEvent = Velmora::Base::Delegate<Args...>;

class GameData : public SaveData {
public:
    virtual void Reset() {}

protected:
    GameData() = default;

    template <typename... Args>
    static void DoNotifyEvent(const GameNotifyEvent<Args...>& notify_event, std::type_identity_t<Args>... info)
    {
        if (!notify_event.Empty()) notify_event.Raise(info...);
    }
};
