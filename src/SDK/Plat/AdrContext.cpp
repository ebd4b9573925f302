/*
 * Keeps no host of its own, so both calls reach whichever host the engine reports as current at
 * that moment.
 */
#include "SDK/Plat/AdrContext.h"

#include <utility>

namespace Talvek::SDK {

AdrContext& AdrContext::Instance()
{
    static AdrContext instance;
    return instance;
}

Engine::HostBridge& AdrContext::Activity() { return Engine::HostBridge::Current(); }

void AdrContext::RunOnUIThread(std::function<void()> runnable) { Activity().RunOnUiThread(std::move(runnable)); }

} // namespace Talvek::SDK
