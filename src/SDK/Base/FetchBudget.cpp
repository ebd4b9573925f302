/*
 * Keeps one countdown for overlapping fetches by charging elapsed time whenever a lease begins,
 * ends or is queried. Two leases held over the same second cost one second, not two.
 */
#include "SDK/Base/FetchBudget.h"

#include <algorithm>

namespace Talvek::SDK {
namespace {

std::function<FetchBudget::Clock::time_point()>& Source()
{
    static std::function<FetchBudget::Clock::time_point()> source;
    return source;
}

} // namespace

void FetchBudget::SetClock(std::function<Clock::time_point()> clock) { Source() = std::move(clock); }

FetchBudget::Clock::time_point FetchBudget::Now() { return Source() ? Source()() : Clock::now(); }

FetchBudget::Lease FetchBudget::Begin()
{
    // Runs before the count rises, so idle time before a first lease is not charged.
    Charge();
    ++running_;
    return Lease(shared_from_this());
}

void FetchBudget::Charge()
{
    const Clock::time_point now = Now();
    // A clock put back (a test's) charges nothing rather than giving time back.
    if (running_ > 0 && now > since_) left_ = std::max(Clock::duration::zero(), left_ - (now - since_));
    since_ = now;
}

FetchBudget::Lease::~Lease()
{
    // A moved-from lease holds no budget and must not lower the count.
    if (!budget_) return;
    budget_->Charge();
    --budget_->running_;
}

std::chrono::milliseconds FetchBudget::Lease::Left() const
{
    budget_->Charge();
    // Rounded up, so 0.4 ms still reads as 1 and zero means fully spent.
    return std::chrono::ceil<std::chrono::milliseconds>(budget_->left_);
}

} // namespace Talvek::SDK
