#pragma once
// A countdown in whole seconds of the frame clock, calling back on every tick and once at the
// end, standing still while its owner holds it. The event popup uses it for its automatic close.
#include <cstdint>
#include <functional>
#include <utility>

#include "Engine/Component.h"

class DownTimer : public Engine::Component {
public:
    // Starts a countdown of total_time seconds: update_call runs at once and after each second
    // while time is left, finish_call once when it has run out. Refused (false, nothing changes)
    // when total_time <= 0, a countdown is running, or the object is inactive.
    bool StartTimer(std::int32_t total_time, std::function<void()> update_call, std::function<void()> finish_call);
    // Stops a running countdown without its finish call; nothing when idle.
    void StopTimer();
    // Whole seconds left; -1 when idle.
    std::int32_t RestTime() const { return _total_time == -1 ? -1 : _total_time - _curr_time; }
    // While held answers true the countdown stands still: its seconds pass only in the frames it
    // is not held, so once let go it goes on with the time it had left.
    void HoldWhile(std::function<bool()> held) { _held = std::move(held); }

private:
    Engine::Routine Countdown(std::uint64_t run);
    void Reset();

    std::int32_t _total_time = -1;
    std::int32_t _curr_time = 0;
    std::function<void()> _update_call;
    std::function<void()> _finish_call;
    std::function<bool()> _held;
    Engine::RoutineHandle _routine;
    // Numbers each started countdown, so that a finishing countdown whose finish call already
    // started the next one does not reset that one.
    std::uint64_t _run = 0;
};
