#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "Engine/SaveWorker.h"

// A job queued under a waiting job's key replaces it and runs after every job queued before it,
// so a write of several slots never runs before an older write of one of them.
TEST(SaveWorker, AJobReplacingAWaitingOneRunsAfterTheJobsQueuedBeforeIt)
{
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::mutex lock;
    std::vector<std::string> ran;
    auto job = [&](std::string name) {
        return [&, name] {
            const std::lock_guard hold(lock);
            ran.push_back(name);
        };
    };
    Engine::SaveWorker::Submit("busy", [released] { released.wait(); });
    Engine::SaveWorker::Submit("a", job("a old"));
    Engine::SaveWorker::Submit("b", job("b"));
    Engine::SaveWorker::Submit("a", job("a new"));
    release.set_value();
    Engine::SaveWorker::Wait();
    EXPECT_EQ(ran, (std::vector<std::string>{"b", "a new"}));
}
