/*
 * Keeps routines, delayed calls and end-of-frame functions in one shared state and runs them in
 * phases. A pass handles only the entries present when it begins, so work added by a callback
 * waits for a later pass. Stopping or cancelling only marks an entry; Sweep erases the marked ones
 * at the end of RunEndOfFrame, when no loop is indexing the lists. A destroyed owner is noticed
 * through its expired token when the entry's turn comes. Whatever a routine, wait condition or
 * callback throws is logged, and the phase goes on.
 */
#include "Engine/Scheduler.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Time.h"

namespace Engine {
namespace {

// Frame times add up in floating point; a wait that is due within this margin counts as due.
constexpr double kDueMargin = 1e-6;

struct DelayedCall {
    std::uint64_t id;
    // Only compared by address, never followed; ownerAlive tells whether the component still
    // exists.
    const Component* owner;
    std::weak_ptr<const void> ownerAlive;
    std::function<void()> fn;
    double due;
    float rate;
    std::int64_t frame;
    bool cancelled = false;
};

struct State {
    // Held by pointer so that a slot keeps its address when the list grows: the routine's promise
    // and a running Resume both refer to it.
    std::vector<std::unique_ptr<detail::RoutineSlot>> slots;
    std::vector<DelayedCall> calls;
    std::vector<std::function<void()>> endOfFrame;
    // Shared by routines and calls and incremented before use, so 0 stays free for the empty
    // handle.
    std::uint64_t lastId = 0;
};

State& S()
{
    static State state;
    return state;
}

void LogFailure(const char* what, std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log(LogLevel::Error, std::string(what) + " failed: " + e.what());
    } catch (...) {
        Log(LogLevel::Error, std::string(what) + " failed");
    }
}

void Resume(detail::RoutineSlot& slot)
{
    // While this is set, StopSlot only records the request, because a coroutine must not be
    // destroyed while it executes. The root is released below, once control has come back.
    slot.running = true;
    slot.wait = detail::WaitKind::None;
    slot.current.resume();
    slot.running = false;
    if (slot.finished || slot.stopRequested) {
        if (slot.finished && slot.root.handle().promise().error)
            LogFailure("routine", slot.root.handle().promise().error);
        slot.finished = true;
        slot.root.Reset();
    }
}

detail::RoutineSlot* FindSlot(RoutineHandle handle)
{
    for (auto& s : S().slots)
        if (s->id == handle.id && !s->finished) return s.get();
    return nullptr;
}

void StopSlot(detail::RoutineSlot& slot)
{
    // Three cases: a finished slot is left alone, a running one is flagged for Resume to end, and
    // a suspended one is released at once.
    if (slot.finished) return;
    if (slot.running) {
        slot.stopRequested = true;
        return;
    }
    slot.finished = true;
    slot.root.Reset();
}

bool Due(detail::RoutineSlot& slot)
{
    // A slot is not resumed in the frame it records: a routine started in frame 10 is first
    // considered in frame 11.
    if (slot.frame >= Time::frameCount()) return false;
    switch (slot.wait) {
    case detail::WaitKind::None:
    case detail::WaitKind::Frame: return true;
    case detail::WaitKind::Seconds:
        // While the wait is held, its deadline moves along with the clock, so the remaining time
        // stays the same: with a frame time of 0.02, a deadline of 5.0 becomes 5.02.
        if (slot.held && slot.held()) slot.until += static_cast<double>(Time::deltaTime());
        return Time::time() + kDueMargin >= slot.until;
    case detail::WaitKind::Until: return slot.predicate();
    // These are resumed by RunEndOfFrame, which tests the wait kind itself and skips the frame
    // check, so a routine can reach this wait and pass it within one frame.
    case detail::WaitKind::EndOfFrame: return false;
    }
    return false;
}

template <typename Pred>
void ResumeWhere(Pred due)
{
    auto& slots = S().slots;
    // Resumed routines may start others, which grows the list: the count is fixed beforehand and
    // slots are reached by index, not by iterator.
    const std::size_t count = slots.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto* slot = slots[i].get();
        if (slot->finished) continue;
        // Checked before the condition, so that neither it nor the routine runs for a destroyed
        // owner.
        if (slot->ownerAlive.expired()) {
            StopSlot(*slot);
            continue;
        }
        bool ready = false;
        try {
            ready = due(*slot);
        } catch (...) {
            LogFailure("routine wait condition", std::current_exception());
            StopSlot(*slot);
            continue;
        }
        if (ready) Resume(*slot);
    }
}

void Sweep()
{
    auto& slots = S().slots;
    slots.erase(std::remove_if(slots.begin(), slots.end(), [](const auto& s) { return s->finished; }), slots.end());
    auto& calls = S().calls;
    calls.erase(std::remove_if(calls.begin(), calls.end(), [](const DelayedCall& c) { return c.cancelled; }),
                calls.end());
}

} // namespace

RoutineHandle Scheduler::Start(const Component& owner, Routine routine)
{
    if (!routine.handle()) return {};
    if (!owner.gameObject() || !owner.gameObject()->activeInHierarchy()) {
        Log(LogLevel::Warn, "routine not started: the object of its component is inactive");
        return {};
    }
    auto slot = std::make_unique<detail::RoutineSlot>(std::move(routine));
    slot->id = ++S().lastId;
    slot->owner = &owner;
    slot->ownerAlive = owner.AliveToken();
    // The promise's link and the list entry are both in place before the first step, which may
    // itself start or stop routines.
    slot->root.handle().promise().slot = slot.get();
    slot->frame = Time::frameCount();
    auto* raw = slot.get();
    S().slots.push_back(std::move(slot));
    const RoutineHandle handle{raw->id};
    Resume(*raw);
    // A routine that already ended in its first step gives an empty handle.
    return raw->finished ? RoutineHandle{} : handle;
}

void Scheduler::Stop(RoutineHandle handle)
{
    if (auto* slot = FindSlot(handle)) StopSlot(*slot);
}

void Scheduler::StopAll(const Component& owner)
{
    for (auto& s : S().slots)
        if (s->owner == &owner) StopSlot(*s);
}

bool Scheduler::IsRunning(RoutineHandle handle)
{
    const auto* slot = FindSlot(handle);
    // A routine that has stopped itself counts as not running, even before it reaches its next
    // suspension.
    return slot && !slot->stopRequested;
}

InvokeHandle Scheduler::Invoke(const Component& owner, std::function<void()> fn, float delay, float rate)
{
    if (!fn) return {};
    const std::uint64_t id = ++S().lastId;
    // The frame is recorded so that even a call with zero delay waits for a later frame.
    S().calls.push_back({id, &owner, owner.AliveToken(), std::move(fn), Time::time() + static_cast<double>(delay), rate,
                         Time::frameCount()});
    return {id};
}

void Scheduler::Cancel(InvokeHandle handle)
{
    for (auto& c : S().calls)
        if (c.id == handle.id) c.cancelled = true;
}

void Scheduler::CancelAll(const Component& owner)
{
    for (auto& c : S().calls)
        if (c.owner == &owner) c.cancelled = true;
}

bool Scheduler::IsInvoking(const Component& owner)
{
    return std::any_of(S().calls.begin(), S().calls.end(), [&](const DelayedCall& c) {
        // Calls of a destroyed owner stay listed until their turn comes, and a new component could
        // have the same address, so the token is checked too.
        return c.owner == &owner && !c.cancelled && !c.ownerAlive.expired();
    });
}

void Scheduler::AtEndOfFrame(std::function<void()> fn)
{
    if (fn) S().endOfFrame.push_back(std::move(fn));
}

void Scheduler::RunDelayedCalls()
{
    const std::size_t count = S().calls.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A call may add calls; index anew each time, as the vector may have moved.
        auto& call = S().calls[i];
        if (call.cancelled) continue;
        if (call.ownerAlive.expired()) {
            call.cancelled = true;
            continue;
        }
        if (call.frame >= Time::frameCount() || Time::time() + kDueMargin < call.due) continue;
        // Copied, because a call that adds calls may move the vector and with it the function
        // being run. The entry is updated before the call, so fn can cancel its own repetition.
        auto fn = call.fn;
        // Counted from the due time, not from now, so lateness does not build up: due at 2.0 with
        // a rate of 0.5 and run at 2.03, the next is due at 2.5. After a long frame, missed
        // repetitions catch up one per frame.
        if (call.rate > 0.0f) call.due += static_cast<double>(call.rate);
        else call.cancelled = true;
        try {
            fn();
        } catch (...) {
            LogFailure("delayed call", std::current_exception());
        }
    }
}

void Scheduler::RunRoutines()
{
    ResumeWhere([](detail::RoutineSlot& slot) { return Due(slot); });
}

void Scheduler::RunEndOfFrame()
{
    ResumeWhere([](const detail::RoutineSlot& slot) { return slot.wait == detail::WaitKind::EndOfFrame; });
    // Taken out first, so work that queues more work adds to a fresh list for the next frame.
    auto work = std::move(S().endOfFrame);
    S().endOfFrame.clear();
    for (auto& fn : work) {
        try {
            fn();
        } catch (...) {
            LogFailure("end-of-frame work", std::current_exception());
        }
    }
    Sweep();
}

void Scheduler::Clear()
{
    // lastId is kept, so a handle from before the clearing cannot match a later entry.
    auto& s = S();
    s.slots.clear();
    s.calls.clear();
    s.endOfFrame.clear();
}

} // namespace Engine
