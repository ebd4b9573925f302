#include "SDK/Base/FetchBudget.h"

#include <algorithm>

namespace Talvek::SDK {

FetchBudget::Lease FetchBudget::Begin()
{
    Charge();
    ++running_;
    return Lease(shared_from_this());
}

void FetchBudget::Charge()
{
    const Clock::time_point now = Clock::now();
    if (running_ > 0) left_ = std::max(Clock::duration::zero(), left_ - (now - since_));
    since_ = now;
}

FetchBudget::Lease::~Lease()
{
    if (!budget_) return;
    budget_->Charge();
    --budget_->running_;
}

std::chrono::milliseconds FetchBudget::Lease::Left() const
{
    budget_->Charge();
    return std::chrono::ceil<std::chrono::milliseconds>(budget_->left_);
}

} // namespace Talvek::SDK
