/*
 * Drives coroutines and delayed calls frame by frame and checks the frame in which each one goes
 * on. The routines of one component append to a list or raise a counter at every stretch between
 * two waits, so that record shows exactly how far they got. A test starts a routine, calls Step
 * with a chosen frame length, and compares the record. The first stretch of a routine runs inside
 * StartCoroutine, before any Step, so counts begin at one and not at zero.
 */
#include "EngineTestSupport.h"

#include <stdexcept>

#include "Engine/Scheduler.h"
#include "Engine/Time.h"

using namespace Engine;
using Routines = EngineTest::World;
using Strings = std::vector<std::string>;

namespace {

class Host : public Component {
public:
    std::vector<std::string> steps;

    // Passes through each kind of wait in turn, and notes the frame number after most of them.
    // Awaiting another routine runs it at once and resumes this one in the frame where the inner
    // one ends.
    Routine Waits()
    {
        steps.push_back("begin");
        co_await NextFrame();
        steps.push_back("frame " + std::to_string(Time::frameCount()));
        co_await WaitSeconds{1.0f};
        steps.push_back("second " + std::to_string(Time::frameCount()));
        co_await WaitUntil{[this] { return ready; }};
        steps.push_back("ready " + std::to_string(Time::frameCount()));
        co_await Inner();
        steps.push_back("after inner " + std::to_string(Time::frameCount()));
        co_await WaitEndOfFrame();
        steps.push_back("end of frame");
    }

    Routine Inner()
    {
        steps.push_back("inner");
        co_await NextFrame();
        steps.push_back("inner done");
    }

    Routine HeldSecond()
    {
        // The predicate is asked while the wait runs, and a frame for which it returns true adds
        // nothing to the second.
        co_await WaitSeconds{1.0f, [this] { return held; }};
        steps.push_back("done " + std::to_string(Time::frameCount()));
    }

    Routine Forever()
    {
        // The count rises before the wait, so ticks equals one for the start plus one for each
        // frame in which the routine resumed.
        while (true) {
            ++ticks;
            co_await NextFrame();
        }
    }

    Routine Failing()
    {
        // Waiting first moves the throw out of StartCoroutine and into a later Step, where the
        // scheduler has to deal with it.
        co_await NextFrame();
        throw std::runtime_error("routine broke");
    }

    Routine StopsItself()
    {
        steps.push_back("one");
        // Stopping a routine cannot cut off code that is already running; it takes effect at the
        // next co_await.
        gameObject()->SetActive(false);
        steps.push_back("still runs to the next wait");
        co_await NextFrame();
        steps.push_back("never");
    }

    bool ready = false;
    bool held = false;
    int ticks = 0;
};

Host* MakeHost() { return GameObject::Create("Host")->AddComponent<Host>(); }

} // namespace

TEST_F(Routines, WaitsResumeAtTheRightFrames)
{
    Host* h = MakeHost();
    // Frame length 0.25 s: the one-second wait started in frame 1 ends in frame 5.
    h->StartCoroutine(h->Waits());
    EXPECT_EQ(h->steps, (Strings{"begin"})) << "the first step runs inside StartCoroutine";
    for (int i = 0; i < 7; ++i) Step(0.25f);
    // The timed wait ended in frame 5, so the condition has been false until frame 7. Set now, it
    // lets the eighth Step go on, and the inner routine's frame wait then ends in the ninth.
    h->ready = true;
    Step(0.25f);
    Step(0.25f);
    EXPECT_EQ(h->steps, (Strings{"begin", "frame 1", "second 5", "ready 8", "inner", "inner done", "after inner 9",
                                 "end of frame"}));
}

TEST_F(Routines, HeldFramesDoNotCountTowardsATimedWait)
{
    Host* h = MakeHost();
    h->StartCoroutine(h->HeldSecond());
    // Frame length 0.25 s, frames 2 and 3 held: the one-second wait ends in frame 6, not 4.
    for (int frame = 1; frame <= 6; ++frame) {
        // Set before Step so that the frame sees it. Frames 1, 4, 5 and 6 count, four times 0.25
        // s.
        h->held = frame == 2 || frame == 3;
        Step(0.25f);
    }
    EXPECT_EQ(h->steps, (Strings{"done 6"}));
}

TEST_F(Routines, StoppedByDeactivationAndDestructionButNotByDisabling)
{
    Host* h = MakeHost();
    h->StartCoroutine(h->Forever());
    Step();
    h->SetEnabled(false);
    Step();
    // One tick from the start and one from each of the two frames.
    EXPECT_EQ(h->ticks, 3) << "a disabled component keeps its routines";

    h->gameObject()->SetActive(false);
    h->gameObject()->SetActive(true);
    Step();
    EXPECT_EQ(h->ticks, 3) << "deactivation stopped the routine for good";

    Host* other = MakeHost();
    const auto handle = other->StartCoroutine(other->Forever());
    EXPECT_TRUE(Scheduler::IsRunning(handle));
    // Destruction takes effect with the next frame, so the handle is looked at only after a Step.
    GameObject::Destroy(other->gameObject());
    Step();
    EXPECT_FALSE(Scheduler::IsRunning(handle));
}

TEST_F(Routines, RoutineThatDeactivatesItsOwnerEndsAtItsNextWait)
{
    Host* h = MakeHost();
    h->StartCoroutine(h->StopsItself());
    // Active again before any frame has run, and the routine still does not come back.
    h->gameObject()->SetActive(true);
    Step();
    EXPECT_EQ(h->steps, (Strings{"one", "still runs to the next wait"}));
}

TEST_F(Routines, StartOnInactiveObjectIsRefusedAndFailureIsLogged)
{
    Host* h = MakeHost();
    h->gameObject()->SetActive(false);
    EXPECT_FALSE(h->StartCoroutine(h->Forever()));
    // The routine object was created for the call, but none of its body ran.
    EXPECT_EQ(h->ticks, 0);

    h->gameObject()->SetActive(true);
    const auto handle = h->StartCoroutine(h->Failing());
    // Drops earlier messages, so that the single entry expected below is the failure's own.
    logged.clear();
    Step();
    EXPECT_FALSE(Scheduler::IsRunning(handle));
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("routine broke"), std::string::npos);
}

TEST_F(Routines, DelayedCallsFireOnTimeAndEndWithTheirOwner)
{
    Host* h = MakeHost();
    int once = 0;
    int repeated = 0;
    h->Invoke([&] { ++once; }, 0.5f);
    // Due at 0.25, 0.75 and 1.25 s: the first delay, then the interval.
    const auto repeating = h->InvokeRepeating([&] { ++repeated; }, 0.25f, 0.5f);
    Step(0.25f); // 0.25: first repeat
    EXPECT_EQ(repeated, 1);
    EXPECT_EQ(once, 0);
    h->gameObject()->SetActive(false); // delayed calls keep running while inactive
    Step(0.25f);                       // 0.5: the one-shot call
    Step(0.25f);                       // 0.75: second repeat
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 2);
    h->CancelInvoke(repeating);
    // Brings the time to 1.25 s, when the cancelled call would have fired a third time.
    Step(0.5f);
    EXPECT_EQ(repeated, 2);

    h->InvokeRepeating([&] { ++repeated; }, 0.0f, 0.1f);
    EXPECT_TRUE(h->IsInvoking());
    GameObject::Destroy(h->gameObject());
    Step();
    Step();
    EXPECT_EQ(repeated, 3) << "the frame of destruction still runs; none after it";
}

TEST_F(Routines, EndOfFrameWorkRunsAfterUpdatesOnce)
{
    int runs = 0;
    Scheduler::AtEndOfFrame([&] { ++runs; });
    Step();
    Step();
    EXPECT_EQ(runs, 1);
}

TEST_F(Routines, TimeScaleStretchesTimedWaitsOnly)
{
    Host* h = MakeHost();
    h->StartCoroutine(h->Forever());
    int fired = 0;
    h->Invoke([&] { ++fired; }, 0.5f);
    Time::SetTimeScale(0.0f);
    Step(1.0f);
    Step(1.0f);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(h->ticks, 3) << "frame waits go on while game time stands still";
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f);
    // At double speed a 0.25 s frame adds 0.5 s of game time, just what the call needs, since the
    // two frozen frames added none.
    Time::SetTimeScale(2.0f);
    Step(0.25f);
    EXPECT_EQ(fired, 1);
    EXPECT_DOUBLE_EQ(Time::time(), 0.5);
}
