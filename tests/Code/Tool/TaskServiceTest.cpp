/*
 * Drives TaskService tasks frame by frame and checks when they start, hold, end and report their
 * end. A task is given a factory, not a routine, and calls it for each run, so made counts runs
 * while steps counts the progress inside them. The finish call adds its flag to finished: false
 * when a run ended by itself, true when it was stopped. The service on host must exist before a
 * task is started, so SetUp adds it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Code/Tool/TaskService.h"
#include "Engine/Application.h"
#include "Engine/GameObject.h"
#include "Engine/Log.h"

namespace {

class Tasks : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Application::Reset();
        Engine::SetLogSink([](Engine::LogLevel, std::string_view) {});
        host = Engine::GameObject::Create("tasks");
        host->AddComponent<TaskService>();
    }
    void TearDown() override
    {
        Engine::Application::Reset();
        Engine::SetLogSink({});
    }
    static void Frames(int n, float seconds = 0.1f)
    {
        for (int i = 0; i < n; ++i) Engine::Application::Step(seconds);
    }

    // A routine that counts its steps, waiting one frame between them.
    TaskService::TaskHandle Counting(int waits)
    {
        return [this, waits]() -> std::optional<Engine::Routine> {
            ++made;
            // The counter and limit are passed as parameters because these are copied into the
            // coroutine frame. Captures would live in the temporary lambda, which is gone by the
            // time the routine resumes.
            return [](int* steps, int n) -> Engine::Routine {
                for (int i = 0; i < n; ++i) {
                    ++*steps;
                    co_await Engine::NextFrame();
                }
            }(&steps, waits);
        };
    }

    Engine::GameObject* host = nullptr;
    int made = 0;
    int steps = 0;
    std::vector<bool> finished;
    TaskService::TaskFinished record = [this](bool manual) { finished.push_back(manual); };
};

} // namespace

TEST_F(Tasks, RunsItsRoutineToTheEnd)
{
    auto idle = TaskService::CreateTask(Counting(3), false);
    Frames(2);
    EXPECT_EQ(made, 0);
    EXPECT_FALSE(idle->Running());

    auto task = TaskService::CreateTask(Counting(3), record, true);
    // Starting does not call the factory at once; that happens in the next frame.
    EXPECT_EQ(made, 0);
    Frames(1);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(task->Running());
    task->Start(); // running: ignored
    Frames(5);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(finished, std::vector<bool>{false});
    EXPECT_FALSE(task->Running());

    // An ended task starts afresh with a new routine; one without a routine ends at once.
    task->Start();
    Frames(6);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(steps, 6);
    auto empty = TaskService::CreateTask([]() -> std::optional<Engine::Routine> { return std::nullopt; }, record, true);
    Frames(2);
    // One entry each for the first run, the restart and the task without a routine.
    EXPECT_EQ(finished, (std::vector<bool>{false, false, false}));
}

TEST_F(Tasks, PauseHoldsAndStopEndsAfterTheCurrentWait)
{
    auto task = TaskService::CreateTask(Counting(100), record, true);
    Frames(3);
    const int before = steps;
    task->Pause();
    EXPECT_TRUE(task->Paused());
    Frames(4);
    EXPECT_EQ(steps, before);
    task->Conti();
    Frames(2);
    EXPECT_EQ(steps, before + 2);

    int slept = 0;
    auto sleeper = TaskService::CreateTask(
        [&slept]() -> std::optional<Engine::Routine> {
            return [](int* n) -> Engine::Routine {
                ++*n;
                co_await Engine::WaitSeconds{1.0f};
                ++*n;
            }(&slept);
        },
        record, true);
    // Two frames bring the sleeper into its one-second wait, which Stop() does not cut short.
    // After three more frames at most 0.5 s have passed; ten further frames take it past the end,
    // where the second increment is never reached.
    Frames(2);
    task->Stop();
    sleeper->Stop();
    const int atStop = steps;
    Frames(3);
    EXPECT_EQ(finished, std::vector<bool>{true}); // the sleeper's wait has not ended yet
    Frames(10);
    EXPECT_EQ(finished, (std::vector<bool>{true, true}));
    EXPECT_EQ(steps, atStop);
    EXPECT_EQ(slept, 1);
    EXPECT_FALSE(task->Running());
}

TEST_F(Tasks, RestartAfterStopIsNotDrivenByTheOldRun)
{
    auto task = TaskService::CreateTask(Counting(100), record, true);
    Frames(3);
    task->Stop();
    // Started again before a frame could end the stopped run, so the old and new runs meet in the
    // next frame.
    task->Start();
    Frames(1);
    EXPECT_EQ(finished, std::vector<bool>{true});
    const int base = steps;
    Frames(3);
    EXPECT_EQ(steps, base + 3); // one routine advancing, not two
    EXPECT_EQ(made, 2);
}

TEST_F(Tasks, FailuresAndMissingService)
{
    auto broken = TaskService::CreateTask(
        []() -> std::optional<Engine::Routine> {
            return []() -> Engine::Routine {
                co_await Engine::NextFrame();
                throw std::runtime_error("task broke");
            }();
        },
        record, true);
    Frames(4);
    EXPECT_TRUE(finished.empty());
    EXPECT_TRUE(broken->Running());

    Engine::GameObject::DestroyImmediate(host);
    // DestroyImmediate takes effect without a frame, so Instance is already null here.
    EXPECT_EQ(TaskService::Instance, nullptr);
    // Creating a task needs no service; starting it does, and the failed start leaves it not
    // running.
    auto task = TaskService::CreateTask(Counting(1), false);
    EXPECT_THROW(task->Start(), std::logic_error);
    EXPECT_FALSE(task->Running());
}
