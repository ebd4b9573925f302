#pragma once
// Timed work of the frame loop: routines owned by components, one-shot and repeating delayed
// calls, and end-of-frame work. Components reach it through their own StartCoroutine and
// Invoke members; the application loop runs the phases.
#include <cstdint>
#include <functional>

#include "Engine/Routine.h"

namespace Engine {

struct InvokeHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(InvokeHandle, InvokeHandle) = default;
};

class Scheduler {
public:
    // Runs the routine's first step at once; the handle is empty when the owner's object is
    // not active (the routine is then dropped, as the owner could never resume it).
    static RoutineHandle Start(const Component& owner, Routine routine);
    // A routine that stops itself ends at its next suspension.
    static void Stop(RoutineHandle handle);
    static void StopAll(const Component& owner);
    static bool IsRunning(RoutineHandle handle);

    // Calls fn after delay seconds of game time, then every rate seconds when rate > 0. Calls
    // keep running while the owner is inactive and end when it is destroyed.
    static InvokeHandle Invoke(const Component& owner, std::function<void()> fn, float delay, float rate = 0.0f);
    static void Cancel(InvokeHandle handle);
    static void CancelAll(const Component& owner);
    static bool IsInvoking(const Component& owner);

    // Runs fn once at the end of the current frame (of the next one when called between frames).
    static void AtEndOfFrame(std::function<void()> fn);

    // Frame phases, run by the application loop in this order.
    static void RunDelayedCalls();
    static void RunRoutines();
    static void RunEndOfFrame();
    // Drops everything (tests, shutdown).
    static void Clear();
};

} // namespace Engine
