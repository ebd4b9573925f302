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
#include <future>
#include <utility>

#include "Engine/Routine.h"

namespace Engine {

template <typename Work>
auto OffFrame(Work work)
{
    return std::async(std::launch::async, std::move(work));
}

// Waits until the future's work has ended; the future must outlive the wait.
template <typename T>
WaitUntil Done(const std::future<T>& future)
{
    return WaitUntil{[&future] { return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }};
}

} // namespace Engine
