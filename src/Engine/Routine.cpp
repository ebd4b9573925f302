/*
 * Moves control between nested coroutines and records in their shared slot what the innermost one
 * waits for. Awaiting a routine makes it current, and its end hands control back to the parent, or
 * marks the slot finished when there is none.
 */
#include "Engine/Routine.h"

#include "Engine/Time.h"

namespace Engine {

Routine& Routine::operator=(Routine&& other) noexcept
{
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() { Reset(); }

void Routine::Reset() noexcept
{
    if (handle_) handle_.destroy();
    handle_ = {};
}

// The ended coroutine stays suspended here with its frame intact, so await_resume can still read
// its error. Returning the parent's handle resumes it directly, without deepening the stack.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle done) noexcept
{
    auto& promise = done.promise();
    if (promise.parent) {
        promise.slot->current = promise.parent;
        return promise.parent;
    }
    promise.slot->finished = true;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle outer) noexcept
{
    auto& inner = handle_.promise();
    // The inner routine shares the outer one's slot, so a wait at any depth is recorded in the
    // same place.
    inner.slot = outer.promise().slot;
    inner.parent = outer;
    inner.slot->current = handle_;
    inner.slot->wait = detail::WaitKind::None;
    return handle_;
}

void Routine::await_resume() const
{
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

namespace {

detail::RoutineSlot& Suspend(Routine::Handle h, detail::WaitKind kind)
{
    auto& slot = *h.promise().slot;
    slot.current = h;
    slot.wait = kind;
    // Records the frame in which the wait began, the reference for waits that must last into a
    // later one.
    slot.frame = Time::frameCount();
    return slot;
}

} // namespace

void NextFrame::await_suspend(Routine::Handle h) const noexcept { Suspend(h, detail::WaitKind::Frame); }

void WaitSeconds::await_suspend(Routine::Handle h) noexcept
{
    auto& slot = Suspend(h, detail::WaitKind::Seconds);
    slot.until = Time::time() + static_cast<double>(seconds);
    slot.held = std::move(held);
}

void WaitUntil::await_suspend(Routine::Handle h) noexcept
{
    Suspend(h, detail::WaitKind::Until).predicate = std::move(predicate);
}

void WaitEndOfFrame::await_suspend(Routine::Handle h) const noexcept { Suspend(h, detail::WaitKind::EndOfFrame); }

} // namespace Engine
