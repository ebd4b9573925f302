#pragma once
// The listener list of a widget (a button's onClick, a toggle's onValueChanged): the calls wired
// in the template run first, then the listeners added at run time in the order added; one that
// raises is logged and the others still run, so that a failing handler never leaves the screen
// half-updated without a trace.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Log.h"
#include "Engine/PersistentCall.h"

namespace Engine {

template <typename... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Token AddListener(Listener fn)
    {
        listeners_.push_back({++lastToken_, std::move(fn)});
        return lastToken_;
    }
    void RemoveListener(Token token)
    {
        std::erase_if(listeners_, [token](const Entry& e) { return e.token == token; });
    }
    // Removes the run-time listeners; the wired calls stay.
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void AddPersistent(PersistentCall call) { persistent_.push_back(std::move(call)); }
    const std::vector<PersistentCall>& persistentCalls() const { return persistent_; }
    void SetPersistentCalls(std::vector<PersistentCall> calls) { persistent_ = std::move(calls); }

    // Calls what is present when the call began; listeners may add or remove listeners.
    void Invoke(Args... args) const
    {
        const auto wired = persistent_;
        for (const auto& p : wired) {
            if (!p.alive.expired()) Guarded([&] { p.method->call(*p.target); });
        }
        const auto snapshot = listeners_;
        for (const auto& e : snapshot) Guarded([&] { e.fn(args...); });
    }

private:
    template <typename F>
    static void Guarded(F&& f)
    {
        try {
            f();
        } catch (const std::exception& ex) {
            Log(LogLevel::Error, std::string("UI listener failed: ") + ex.what());
        }
    }

    struct Entry {
        Token token;
        Listener fn;
    };
    std::vector<PersistentCall> persistent_;
    std::vector<Entry> listeners_;
    Token lastToken_ = 0;
};

} // namespace Engine
