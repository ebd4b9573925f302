#pragma once
// The quit request: game code asks, the frame loop reads the flag after each frame and ends.
// Safe from any thread.

namespace Engine::Quit {

void Request();
bool Requested();
// Withdraws a request (a loop that starts again, or a test).
void Clear();

} // namespace Engine::Quit
