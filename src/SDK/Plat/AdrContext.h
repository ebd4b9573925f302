#pragma once
// The host activity the platform layer talks to. It is looked up on every use rather than
// cached: the engine lets the host be replaced (tests install scripted hosts), and a cached
// reference would then dangle.
#include <functional>

#include "Engine/HostBridge.h"

namespace Talvek::SDK {

class AdrContext {
public:
    static AdrContext& Instance();

    Engine::HostBridge& Activity();
    void RunOnUIThread(std::function<void()> runnable);
};

} // namespace Talvek::SDK
