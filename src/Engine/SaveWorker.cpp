#include "Engine/SaveWorker.h"

#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

#include "Engine/Log.h"

namespace Engine::SaveWorker {
namespace {

struct Job {
    std::string key;
    std::function<void()> run;
};

struct State {
    std::mutex lock;
    std::condition_variable changed;
    std::deque<Job> queue;
    bool busy = false;
    pid_t owner = ::getpid();
};

void Loop(State& s)
{
    std::unique_lock hold(s.lock);
    for (;;) {
        s.changed.wait(hold, [&] { return !s.queue.empty(); });
        Job job = std::move(s.queue.front());
        s.queue.pop_front();
        s.busy = true;
        hold.unlock();
        try {
            job.run();
        } catch (const std::exception& e) {
            Log(LogLevel::Error, "save " + job.key + " failed: " + e.what());
        } catch (...) {
            Log(LogLevel::Error, "save " + job.key + " failed");
        }
        hold.lock();
        s.busy = false;
        s.changed.notify_all();
    }
}

// Never destroyed: the worker thread is detached and waits on it while the program exits (the
// game waits for the last write before that). A forked child has no worker of its parent's, and
// the parent's lock and condition may hold state of threads it lacks: it starts afresh.
State& S()
{
    static std::atomic<State*> current{nullptr};
    State* s = current.load();
    if (!s || s->owner != ::getpid()) {
        s = new State();
        std::thread(Loop, std::ref(*s)).detach();
        current = s;
    }
    return *s;
}

} // namespace

void Submit(const std::string& key, std::function<void()> job)
{
    State& s = S();
    const std::lock_guard hold(s.lock);
    // The newest job goes last, after every job queued before it, whichever it replaces: a
    // write of several slots never runs before an older write of one of them.
    std::erase_if(s.queue, [&](const Job& waiting) { return waiting.key == key; });
    s.queue.push_back({key, std::move(job)});
    s.changed.notify_all();
}

void Wait()
{
    State& s = S();
    std::unique_lock hold(s.lock);
    s.changed.wait(hold, [&] { return s.queue.empty() && !s.busy; });
}

} // namespace Engine::SaveWorker
