#pragma once
// A listener list: adding appends, removing takes off the most recently added listener with the
// same identity, raising calls every listener in the order added. Identity is the owner object
// and a tag (one owner may add several member handlers), or the token that Add returned.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Log.h"

namespace Velmora::Base {

template <typename... Args>
class Delegate {
public:
    using Fn = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Token Add(Fn fn, const void* owner = nullptr, int tag = 0)
    {
        const Token token = ++lastToken_;
        listeners_.push_back({std::move(fn), owner, tag, token});
        return token;
    }

    // Removes the most recently added listener of this owner and tag; nothing when there is none.
    void Remove(const void* owner, int tag = 0)
    {
        for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it) {
            if (it->owner == owner && it->tag == tag) {
                listeners_.erase(std::next(it).base());
                return;
            }
        }
    }

    void RemoveToken(Token token)
    {
        auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](const Entry& e) { return e.token == token; });
        if (it != listeners_.end()) listeners_.erase(it);
    }

    void Clear() { listeners_.clear(); }
    bool Empty() const { return listeners_.empty(); }
    std::size_t Count() const { return listeners_.size(); }

    // Calls the listeners present when the raise began; a listener may add or remove listeners.
    // A listener that fails is logged and the others still run: one broken day listener must not
    // skip the rest of the day (the bills, the exams, the auto save).
    void Raise(Args... args) const
    {
        if (listeners_.empty()) return;
        const auto snapshot = listeners_;
        for (const auto& e : snapshot) {
            try {
                e.fn(args...);
            } catch (const std::exception& ex) {
                Engine::Log(Engine::LogLevel::Error, std::string("listener failed: ") + ex.what());
            }
        }
    }

private:
    struct Entry {
        Fn fn;
        const void* owner;
        int tag;
        Token token;
    };
    std::vector<Entry> listeners_;
    Token lastToken_ = 0;
};

} // namespace Velmora::Base
