#include "SDK/Base/FetchBudget.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>

#include "../BudgetClock.h"
#include "../NetServiceFixture.h"

namespace {

using Talvek::SDK::FetchBudget;
using namespace std::chrono_literals;

TEST(FetchBudgetTest, RunsDownOnlyWhileAFetchIsInFlight)
{
    SdkTest::BudgetClock clock;
    auto budget = std::make_shared<FetchBudget>(400ms);
    {
        FetchBudget::Lease first = budget->Begin();
        clock.Advance(50ms);
        // Two fetches in flight side by side are one wait.
        FetchBudget::Lease second = budget->Begin();
        clock.Advance(50ms);
        EXPECT_EQ(first.Left(), 300ms);
    }
    // Between fetches (a step that shows a dialog) nothing is charged.
    clock.Advance(300ms);
    std::optional<FetchBudget::Lease> third = budget->Begin();
    EXPECT_EQ(third->Left(), 300ms);
    EXPECT_FALSE(third->Spent());
    clock.Advance(350ms);
    EXPECT_EQ(third->Left(), 0ms);
    EXPECT_TRUE(third->Spent());
    third.reset();
    EXPECT_EQ(budget->Begin().Left(), 0ms);
}

class StartupWaitTest : public SdkTest::NetServiceTest {
protected:
    // Starts a web-backed service on path, completing into done.
    SdkTest::FakeNet* Fetch(const std::string& path, int& done)
    {
        auto* net = sdk->AddComponent<SdkTest::FakeNet>();
        Velmora::Base::Table args = Velmora::Base::Table::object();
        args["url"] = path;
        static_cast<Talvek::SDK::ServHandler*>(net)->Init(ctrl, args, Count(done));
        return net;
    }

    SdkTest::BudgetClock clock;
};

TEST_F(StartupWaitTest, TheLoadFlowsWaitEndsItsOwnFetchesAndNoLaterOne)
{
    {
        std::lock_guard lock(mutex);
        replies["/silent"] = {200, "late", std::chrono::minutes(10)};
    }
    Reply("/ok", "fresh");
    ctrl->OpenStartupBudget();
    int silent = 0;
    Fetch("/silent", silent);
    RunUntil([&] { return Requests("/silent") == 1; });
    // The host stays silent for the whole bound: the fetch is given up and its exchange dropped.
    clock.Advance(Talvek::SDK::NetHandler::StartupBound);
    RunUntil([&] { return silent > 0; });
    EXPECT_EQ(silent, 1);
    EXPECT_TRUE(Logged(Engine::LogLevel::Error, "start-up has waited"));
    Engine::Application::Step(0.016f);
    EXPECT_EQ(Engine::Http::Pending(), 0u);
    // Spent, it fails the flow's next fetch at once, unsent.
    int unsent = 0;
    Fetch("/ok", unsent);
    EXPECT_EQ(unsent, 1);
    EXPECT_EQ(Engine::Http::Pending(), 0u);

    // Once the flow has ended, a fetch has only its own time-out.
    ctrl->CloseStartupBudget();
    int later = 0;
    auto* net = Fetch("/ok", later);
    RunUntil([&] { return later > 0; });
    EXPECT_EQ(net->parsed, std::vector<std::string>{"fresh"});
    EXPECT_EQ(Requests("/ok"), 1);
}

} // namespace
