#pragma once
// Writes saved games off the frame thread, so a slow disk never freezes a frame. One worker
// runs the jobs in the order they came, one at a time. A job queued under a key replaces that
// key's job that has not started yet (and takes its place at the end of the queue): saves
// requested faster than the disk takes them merge into the newest. Wait blocks until every job
// queued so far has finished; the game waits before it quits and before it reads a save back.
#include <functional>
#include <string>

namespace Engine::SaveWorker {

void Submit(const std::string& key, std::function<void()> job);
void Wait();

} // namespace Engine::SaveWorker
