#pragma once
// What a player command answers: may it run now, what it costs, and why not. A refusal is a key:
// the keys of the prompt-key table are shown through it, the others name a state that the asking
// screen words in its own text.
#include <cstdint>
#include <string>
#include <utility>

namespace Velmora::Command {

namespace Refusal {
// The school cannot pay the cost (a prompt-key table key).
inline constexpr const char* MoneyLess = "MoneyLess";
// A row, item or choice the command names does not exist (any more).
inline constexpr const char* DataError = "DataError";
// The amount asked for is outside what the action allows.
inline constexpr const char* CountError = "CountError";
// The school's free land does not hold what is asked for.
inline constexpr const char* AreaLess = "AreaLess";
// The thing acted on is not in the state the action needs.
inline constexpr const char* StateError = "StateError";
// A required kind would be left with fewer items than the school needs.
inline constexpr const char* KindLess = "KindLess";
// A loan is still being repaid.
inline constexpr const char* LoanRunning = "LoanRunning";
// The price has changed since the player was shown it: ask again with the new one.
inline constexpr const char* PriceChanged = "PriceChanged";
} // namespace Refusal

struct Verdict {
    bool allowed = false;
    // What the school pays when the command applies; income a command brings is not a cost.
    std::int64_t cost = 0;
    // Empty when allowed.
    std::string refusal;

    static Verdict Allow(std::int64_t cost = 0) { return {true, cost, {}}; }
    static Verdict Refuse(std::string key, std::int64_t cost = 0) { return {false, cost, std::move(key)}; }
    explicit operator bool() const { return allowed; }
};

} // namespace Velmora::Command
