#pragma once
// The clock of the start-up wait, moved only by the test: every FetchBudget reads it while this
// lives, so what a slow host costs start-up is counted the same on any machine.
#include <chrono>

#include "SDK/Base/FetchBudget.h"

namespace SdkTest {

class BudgetClock {
public:
    BudgetClock()
    {
        Talvek::SDK::FetchBudget::SetClock([this] { return now_; });
    }
    ~BudgetClock() { Talvek::SDK::FetchBudget::SetClock({}); }
    BudgetClock(const BudgetClock&) = delete;
    BudgetClock& operator=(const BudgetClock&) = delete;

    void Advance(std::chrono::steady_clock::duration by) { now_ += by; }

private:
    Talvek::SDK::FetchBudget::Clock::time_point now_{};
};

} // namespace SdkTest
