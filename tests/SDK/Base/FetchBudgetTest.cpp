#include "SDK/Base/FetchBudget.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

namespace {

using Talvek::SDK::FetchBudget;
using namespace std::chrono_literals;

TEST(FetchBudgetTest, RunsDownOnlyWhileAFetchIsInFlight)
{
    auto budget = std::make_shared<FetchBudget>(400ms);
    {
        FetchBudget::Lease first = budget->Begin();
        std::this_thread::sleep_for(50ms);
        // Two fetches in flight side by side.
        FetchBudget::Lease second = budget->Begin();
        std::this_thread::sleep_for(50ms);
    }
    // Between fetches (a step that shows a dialog) nothing is charged.
    std::this_thread::sleep_for(300ms);
    std::optional<FetchBudget::Lease> third = budget->Begin();
    EXPECT_LE(third->Left(), 300ms);
    EXPECT_GT(third->Left(), 150ms);
    std::this_thread::sleep_for(350ms);
    EXPECT_EQ(third->Left(), 0ms);
    third.reset();
    EXPECT_EQ(budget->Begin().Left(), 0ms);
}

} // namespace
