#pragma once
// Work too long for one frame, run on a worker thread and awaited by a routine, which goes on on
// the main thread in a later frame:
//   std::future<WordSet> read = Engine::OffFrame([text] { return Read(text); });
//   Engine::WaitUntil done = Engine::Done(read);
//   co_await done;
//   Use(read.get()); // an error of the work is raised here
// The work must touch nothing the main thread changes. A routine stopped while its work runs
// waits for the work to end (the future's destructor does), so the work must be bounded.
#include <chrono>
#include <functional>
#include <future>
#include <utility>

#include "Engine/Routine.h"

namespace Engine {

// When set, runs on the worker before each work started from then on: tests hold the works there
// to see that the frames go on without them. Set it on the main thread only.
inline std::function<void()> OffFrameEntry;

template <typename Work>
auto OffFrame(Work work)
{
    return std::async(std::launch::async, [work = std::move(work), entry = OffFrameEntry]() mutable {
        if (entry) entry();
        return work();
    });
}

// Waits until the future's work has ended; the future must outlive the wait.
template <typename T>
WaitUntil Done(const std::future<T>& future)
{
    return WaitUntil{[&future] { return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }};
}

} // namespace Engine
