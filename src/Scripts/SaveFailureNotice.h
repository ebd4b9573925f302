#pragma once
// Tells the player that a save failed, where the player can read it: on the ticker while the game
// is on screen, on a toast of the title once the player has left it. A line handed to the ticker is
// followed until it has run by, and a game left before that tells it on the title instead: leaving
// stops the ticker, and its queue is dropped when the next game starts. The shell (GameControl)
// runs the telling, as it outlives the game's screen.
#include <future>

namespace SaveFailureNotice {

// No configured text says that a save failed.
inline constexpr const char* Line = "游戏未能保存，存档中仍是上次保存的进度。";

// Follows a write's outcome: a write that failed is told (nothing without a shell); one that a
// newer write replaced (a broken promise) is told by that one.
void Follow(std::future<bool> written);

} // namespace SaveFailureNotice
