#pragma once
// The quit request: game code asks, the frame loop reads the flag after each frame and ends.
// Safe from any thread.
//
// A close asked from outside (the player closes the window, the desktop sends a signal) goes to
// the game's close guard first, which may save, ask the player, and then Request; without a guard
// it is a request at once.
#include <functional>

namespace Engine::Quit {

void Request();
bool Requested();
// Withdraws a request (a loop that starts again, or a test).
void Clear();

// Window: the player closed the window, a question may be asked. Signal: the desktop is ending
// the program (logging out), nothing may wait for an answer.
enum class CloseKind { Window, Signal };

// Main thread. An empty guard restores the request at once.
void SetCloseGuard(std::function<void(CloseKind)> guard);
// Main thread: hands a close to the guard.
void Close(CloseKind kind);

// From now on SIGTERM, SIGHUP and SIGINT are a close of kind Signal, handed to the guard by the
// next frame (TakeSignal); a second signal ends the process at once, as it would have without.
void CatchSignals();
// Main thread, once a frame: a signal caught since the last call goes to Close.
void TakeSignal();

} // namespace Engine::Quit
