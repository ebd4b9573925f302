#pragma once
// The time the fetches of the platform services' "load" flow may hold start-up, all of them
// together. It runs down only while at least one fetch is in flight, so a slow, drip-feeding or
// silent host holds start-up for at most the bound however many steps fetch, and a dialog the
// player reads between two steps costs none of it. A fetch begun once it has run out is not sent,
// and one in flight when it runs out is given up: both fail at once, as they would for an
// unreachable host. Made shared (std::make_shared): each lease keeps it.
#include <chrono>
#include <functional>
#include <memory>
#include <utility>

namespace Talvek::SDK {

class FetchBudget : public std::enable_shared_from_this<FetchBudget> {
public:
    using Clock = std::chrono::steady_clock;

    // The clock every budget reads; tests replace it, an empty function restores the steady clock.
    static void SetClock(std::function<Clock::time_point()> clock);

    // Held by a fetch while it is in flight; the budget runs down while any lease is held.
    class Lease {
    public:
        Lease(Lease&& other) noexcept = default;
        Lease& operator=(Lease&&) = delete;
        ~Lease();
        // What is left of the budget now; zero once it has run out.
        std::chrono::milliseconds Left() const;
        bool Spent() const { return Left() <= std::chrono::milliseconds::zero(); }

    private:
        friend class FetchBudget;
        explicit Lease(std::shared_ptr<FetchBudget> budget) : budget_(std::move(budget)) {}
        std::shared_ptr<FetchBudget> budget_;
    };

    explicit FetchBudget(Clock::duration bound) : left_(bound) {}

    // A fetch begins; it is in flight until its lease is gone.
    Lease Begin();

private:
    static Clock::time_point Now();
    // Charges the time since the last change while fetches were in flight.
    void Charge();

    Clock::duration left_;
    Clock::time_point since_;
    int running_ = 0;
};

} // namespace Talvek::SDK
