#include "Scripts/SaveFailureNotice.h"

#include "Engine/GameObject.h"
#include "Engine/OffFrame.h"
#include "Engine/Routine.h"
#include "Scripts/GameControl.h"
#include "Scripts/ShowControl.h"
#include "Scripts/StageManager.h"
#include "Scripts/TipsControl.h"

namespace SaveFailureNotice {
namespace {

// The ticker of the game on screen; nullptr once the player has left it.
ShowControl* Ticker()
{
    const StageManager* stage = StageManager::Instance;
    return stage && stage->gameObject()->activeInHierarchy() ? stage->ShowControl : nullptr;
}

// Once a toast: several failures told after the same leave are one line for the player.
void TellOnTitle()
{
    if (TipsControl::Instace && !TipsControl::Instace->Holds(Line)) TipsControl::Instace->Append(Line);
}

Engine::Routine Tell(std::future<bool> written)
{
    Engine::WaitUntil done = Engine::Done(written);
    co_await done;
    try {
        if (written.get()) co_return;
    } catch (const std::future_error&) {
        co_return;
    }
    ShowControl* ticker = Ticker();
    if (ticker) ticker->AppendPrompt(Line, 1);
    // The game may be left in the very frame that asked for the save, before it ends, or while
    // the line waits or scrolls.
    while (ticker && ticker->Holds(Line)) {
        co_await Engine::NextFrame{};
        ticker = Ticker();
    }
    if (!ticker) TellOnTitle();
}

} // namespace

void Follow(std::future<bool> written)
{
    if (GameControl::Instance) GameControl::Instance->StartCoroutine(Tell(std::move(written)));
}

} // namespace SaveFailureNotice
