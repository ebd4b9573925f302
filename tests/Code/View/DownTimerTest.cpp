/*
 * Runs DownTimer countdowns on simulated frames and checks the order and values of their calls.
 * Start() records each tick as "u" and the finish as "f", both followed by the rest time, so three
 * seconds read u3, u2, u1, f0. Time moves only through Seconds(). Its frames are halves or
 * quarters of a second, which floats hold exactly, so the sums meet whole seconds without error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Code/View/DownTimer.h"
#include "Engine/Application.h"
#include "Engine/GameObject.h"
#include "Scripts/Base/SafeMath.h"

namespace {

class DownTimerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Application::Reset();
        timer = Engine::GameObject::Create("Popup")->AddComponent<DownTimer>();
    }
    void TearDown() override { Engine::Application::Reset(); }

    // Frames of frame seconds each (half a second unless given).
    void Seconds(float s, float frame = 0.5f)
    {
        // For example, 2.5 s in frames of 0.5 s are 5 steps.
        for (int i = 0; i < Velmora::Base::ToInt32(s / frame); ++i) Engine::Application::Step(frame);
    }
    bool Start(int seconds)
    {
        // Both calls read RestTime() when they run, so the events also show that the rest time is
        // updated before the call.
        return timer->StartTimer(
            seconds, [this] { events.push_back("u" + std::to_string(timer->RestTime())); },
            [this] { events.push_back("f" + std::to_string(timer->RestTime())); });
    }

    DownTimer* timer = nullptr;
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

} // namespace

TEST_F(DownTimerTest, TicksEverySecondAndFinishesOnce)
{
    ASSERT_TRUE(Start(3));
    EXPECT_EQ(events, (Events{"u3"})) << "the first tick runs inside StartTimer";
    EXPECT_FALSE(Start(5)) << "a running countdown refuses another";
    Seconds(2.5f);
    EXPECT_EQ(events, (Events{"u3", "u2", "u1"}));
    Seconds(0.5f);
    EXPECT_EQ(events, (Events{"u3", "u2", "u1", "f0"}));
    // The rest time is 0 during the finish call and -1 once the timer is idle.
    EXPECT_EQ(timer->RestTime(), -1);
    Seconds(2.0f);
    EXPECT_EQ(events.size(), 4u);
    EXPECT_TRUE(Start(1)) << "idle again after finishing";
    Seconds(1.0f);
    EXPECT_EQ(events, (Events{"u3", "u2", "u1", "f0", "u1", "f0"}));
}

// Held for ten seconds half a second before its second tick: it stands still, then goes on
// with the half second it had left, not a moment less (quarter-second frames show it).
TEST_F(DownTimerTest, AHeldCountdownStandsStillAndGoesOnWithTheTimeItHadLeft)
{
    bool held = false;
    // The condition reads held by reference, so the test can hold and release a running countdown.
    timer->HoldWhile([&] { return held; });
    ASSERT_TRUE(Start(3));
    Seconds(1.5f);
    held = true;
    Seconds(10.0f);
    EXPECT_EQ(events, (Events{"u3", "u2"}));
    EXPECT_EQ(timer->RestTime(), 2);
    held = false;
    Seconds(0.25f, 0.25f);
    EXPECT_EQ(events, (Events{"u3", "u2"})) << "a quarter of its half second left";
    Seconds(0.25f, 0.25f);
    EXPECT_EQ(events, (Events{"u3", "u2", "u1"}));
    // Three quarters of a second after u1 the finish is still one frame away: the hold did not
    // shift the later seconds.
    Seconds(0.75f, 0.25f);
    EXPECT_EQ(events, (Events{"u3", "u2", "u1"}));
    Seconds(0.25f, 0.25f);
    EXPECT_EQ(events, (Events{"u3", "u2", "u1", "f0"}));
}

// Held from before it starts: the first tick shows at once, and no second passes while held.
TEST_F(DownTimerTest, ACountdownHeldFromItsStartDoesNotTick)
{
    bool held = true;
    timer->HoldWhile([&] { return held; });
    ASSERT_TRUE(Start(2));
    Seconds(10.0f);
    EXPECT_EQ(events, (Events{"u2"}));
    EXPECT_EQ(timer->RestTime(), 2);
    held = false;
    // The first second counts in full from the release, so u1 needs all four quarter frames.
    Seconds(0.75f, 0.25f);
    EXPECT_EQ(events, (Events{"u2"}));
    Seconds(0.25f, 0.25f);
    EXPECT_EQ(events, (Events{"u2", "u1"}));
}

TEST_F(DownTimerTest, RefusesNonPositiveLengths)
{
    EXPECT_FALSE(Start(0));
    EXPECT_FALSE(Start(-2));
    // A refused start makes no call, not even the immediate first tick.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(timer->RestTime(), -1);
}

TEST_F(DownTimerTest, StopSkipsTheFinish)
{
    Start(3);
    Seconds(1.5f);
    timer->StopTimer();
    EXPECT_EQ(timer->RestTime(), -1);
    Seconds(3.0f);
    EXPECT_EQ(events, (Events{"u3", "u2"}));
    timer->StopTimer(); // idle: nothing happens
}

TEST_F(DownTimerTest, DeactivationStopsTheRoutineButTheTimerStaysRunningUntilStopped)
{
    Start(3);
    Seconds(1.0f);
    timer->gameObject()->SetActive(false);
    // Coming back does not resume the countdown: the rest time stays at 2 and new starts are
    // refused until StopTimer() is called.
    timer->gameObject()->SetActive(true);
    Seconds(3.0f);
    EXPECT_EQ(events, (Events{"u3", "u2"}));
    EXPECT_EQ(timer->RestTime(), 2);
    EXPECT_FALSE(Start(2));
    timer->StopTimer();
    EXPECT_TRUE(Start(2));
}

TEST_F(DownTimerTest, FinishCallMayStartTheNextCountdown)
{
    // A one-second countdown without a tick handler; its finish call starts the next one from
    // within.
    ASSERT_TRUE(timer->StartTimer(1, nullptr, [this] {
        events.push_back("f");
        timer->StopTimer();
        timer->StartTimer(
            2, [this] { events.push_back("u" + std::to_string(timer->RestTime())); }, nullptr);
    }));
    Seconds(1.0f);
    EXPECT_EQ(timer->RestTime(), 2) << "the ended countdown does not reset its successor";
    Seconds(1.0f);
    // u2 comes from the immediate first tick inside the finish call, u1 a second later.
    EXPECT_EQ(events, (Events{"f", "u2", "u1"}));
}
