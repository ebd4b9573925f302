#pragma once
// The store's anti-addiction check for minors' play time, as the anti-addiction service sees
// it: a start with the app key, an orientation and a listener that hears success or a failure
// code. Notices must reach the layer on the main thread. The desktop build has no store and no
// real-name system: its stand-in reports success at once, so the check never holds start-up.
// Tests install a scripted store.
#include <memory>
#include <string>

namespace Talvek::SDK {

class StoreSdk {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void OnSucceed(const std::string& user) = 0;
        virtual void OnFailed(int code, const std::string& message) = 0;
    };

    virtual ~StoreSdk() = default;
    virtual void StartAntiAddiction(const std::string& app_key, bool portrait, std::shared_ptr<Listener> listener) = 0;

    static StoreSdk& Current();
    // Replaces the store; null restores the desktop stand-in.
    static void Install(std::unique_ptr<StoreSdk> sdk);
};

} // namespace Talvek::SDK
