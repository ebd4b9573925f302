/*
 * Runs one countdown at a time as a coroutine that wakes once a second. StartTimer stores the
 * callbacks and launches Countdown, which counts up to the total and then clears the state through
 * Reset; StopTimer cuts it short through the same Reset. The condition given to HoldWhile is not
 * part of that state and carries over to the next countdown.
 */
#include "Code/View/DownTimer.h"

#include "Engine/GameObject.h"

bool DownTimer::StartTimer(std::int32_t total_time, std::function<void()> update_call,
                           std::function<void()> finish_call)
{
    if (total_time <= 0 || _routine || !gameObject()->activeInHierarchy()) return false;
    _total_time = total_time;
    _update_call = std::move(update_call);
    _finish_call = std::move(finish_call);
    // The first tick runs inside this call, while _routine is still empty.
    const auto handle = StartCoroutine(Countdown(++_run));
    if (handle) _routine = handle;
    else Reset(); // the first tick deactivated the object, which ended the countdown
    return true;
}

void DownTimer::StopTimer()
{
    if (!_routine) return;
    StopCoroutine(_routine);
    Reset();
}

Engine::Routine DownTimer::Countdown(std::uint64_t run)
{
    const std::int32_t inter_time = 1;
    if (_update_call) _update_call();
    co_await Engine::WaitSeconds{static_cast<float>(inter_time), _held};
    while (true) {
        _curr_time += inter_time;
        // With a total of 3, update_call runs with 3, 2 and 1 seconds left, and the third wait
        // ends in finish_call instead of another update.
        if (_curr_time >= _total_time) {
            if (_finish_call) _finish_call();
            if (_run == run) Reset();
            co_return;
        }
        if (_update_call) _update_call();
        co_await Engine::WaitSeconds{static_cast<float>(inter_time), _held};
    }
}

void DownTimer::Reset()
{
    _total_time = -1;
    _curr_time = 0;
    _routine = {};
    _update_call = nullptr;
    _finish_call = nullptr;
}
