#pragma once
// A service that fetches one web document with an HTTP GET and then completes, whether or not the
// document arrived: start-up goes on with the service's data at its defaults.
//
// Addresses in "sdk.chnl" are paths on the service host, which is the setting ServHostKey (empty
// by default, so a build talks to no server until one is configured); an address that already
// names an http or https host is used as it stands.
#include <chrono>
#include <cstddef>
#include <string>

#include "Engine/Http.h"
#include "Engine/Routine.h"
#include "SDK/Base/ServHandler.h"

namespace Talvek::SDK {

class NetHandler : public ServHandler {
public:
    static constexpr const char* ServHostKey = "Talvek.ServHost";

    // The address a GET of uri goes to; "" when uri is a path and no valid service host is set.
    static std::string ServiceAddress(const std::string& uri);

    // The limit on one fetch of the layer (documents and icons); tests shorten it.
    static std::chrono::milliseconds Timeout;
    // How long the fetches of the "load" flow may wait for the host, all together (the registry's
    // StartupBudget): the game is offline-first, and a slow host must not hold the loading screen.
    // Once it is spent a fetch fails at once, as if the host were unreachable.
    static constexpr std::chrono::seconds StartupBound{3};

    std::string url;

protected:
    // url followed by "?game_id=<game>&chnl_id=<channel>" of the registry (0 and 0 without one).
    std::string GameQuery(const std::string& address) const;
    // The reply body of a 200 answer, on the main thread.
    virtual void Parse(const std::string& data);
    // Takes the reply body of a 200 answer; the service completes when the routine has ended.
    // Parse at once, unless the service reads a large reply off the frame thread.
    virtual Engine::Routine Take(std::string data);
    // The longest reply the service reads; a longer one fails the fetch as it arrives. A service
    // document of a few members by default.
    virtual std::size_t MaxReply() const { return 16 * 1024; }
    // The fetch fails because the "load" flow's wait for the host is spent.
    void StartupSpent();
    // Started by the implementation on its own component, normally at the end of its Init. With
    // no address it completes at once, as a failed fetch.
    Engine::Routine Get(std::string uri);
};

} // namespace Talvek::SDK
