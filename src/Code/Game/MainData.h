#pragma once
// The root kind of data object: it owns a calendar and an event queue for its whole life.
#include <concepts>

#include "Code/Event/IEventMgr.h"
#include "Code/Game/GameData.h"
#include "Code/Time/ITimeMgr.h"

template <typename T1, typename T2>
concept MainDataParts = std::derived_from<T1, ITimeMgr> && std::derived_from<T2, IEventMgr> &&
    std::default_initializable<T1> && std::default_initializable<T2>;

template <typename T1, typename T2>
requires MainDataParts<T1, T2>
class MainData : public GameData {
public:
    T1& TimeMgr() { return time_mgr; }
    const T1& TimeMgr() const { return time_mgr; }
    T2& EventMgr() { return event_mgr; }
    const T2& EventMgr() const { return event_mgr; }

protected:
    MainData() = default;

    T1 time_mgr;
    T2 event_mgr;
};
