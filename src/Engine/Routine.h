#pragma once
// Cooperative routines: C++ coroutines owned by a component and resumed by the scheduler once
// per frame. A routine suspends with one of the waits below; awaiting another routine runs it
// inside this one and resumes when it ends.
//
//   Engine::Routine Blink(Image& img) {
//       while (true) { img.SetAlpha(0); co_await Engine::WaitSeconds(0.5f); img.SetAlpha(1); co_await
//       Engine::NextFrame(); }
//   }
//   handle = StartCoroutine(Blink(*image));
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace Engine {

class Component;

// Identifies a started routine; empty when it could not start.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

namespace detail {
struct RoutineSlot;
}

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle done) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        detail::RoutineSlot* slot = nullptr;
        Handle parent;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        // Suspended at first: the scheduler runs the first step when the routine is started.
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine from another one: the inner routine starts at once and the outer one
    // resumes when it has ended; an error of the inner one is raised in the outer one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle outer) noexcept;
    void await_resume() const;

    Handle handle() const { return handle_; }
    // Frees the coroutine (and every routine it awaits); the routine must be suspended.
    void Reset() noexcept;

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// Waits until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits at least this many seconds of scaled game time (and at least one frame). The frames in
// which held answers true do not count, so a held wait ends that much later.
struct WaitSeconds {
    float seconds;
    std::function<bool()> held = {};
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// Goes on at once when the predicate already holds; otherwise checks it once per frame from
// the next frame on and resumes when it holds. Waiting for a request is waiting until the
// request reports that it is done.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// Waits until the end of the current frame (after every update and routine step).
struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

namespace detail {

enum class WaitKind { None, Frame, Seconds, Until, EndOfFrame };

struct RoutineSlot {
    std::uint64_t id = 0;
    const Component* owner = nullptr;
    std::weak_ptr<const void> ownerAlive;
    Routine root;
    Routine::Handle current;
    WaitKind wait = WaitKind::None;
    std::int64_t frame = 0;
    double until = 0.0;
    // The seconds wait's hold.
    std::function<bool()> held;
    std::function<bool()> predicate;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;

    explicit RoutineSlot(Routine r) : root(std::move(r)), current(root.handle()) {}
};

} // namespace detail
} // namespace Engine
