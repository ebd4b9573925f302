#pragma once
// The built-in anti-addiction service ("fcm"): invoking it runs the store's check for minors'
// play time and completes only when the check passes. The store's failures 2001 to 2005 close
// the game; other failure codes are logged and the service waits for the store's next notice.
#include <memory>

#include "SDK/Base/FcmHandler.h"
#include "SDK/Plat/StoreSdk.h"

namespace Talvek::SDK {

class StoreFcmHandler : public FcmHandler {
public:
    // The listener handed to the store, reporting to the handler while it exists.
    class StoreFcmListenerProxy : public StoreSdk::Listener {
    public:
        StoreFcmListenerProxy(StoreFcmHandler& handler);
        void OnSucceed(const std::string& user) override;
        void OnFailed(int code, const std::string& message) override;

    private:
        StoreFcmHandler& handler;
        std::weak_ptr<const void> alive;
    };

    void Init(const Velmora::Base::Table& args) override;
    void Call() override;
};

} // namespace Talvek::SDK
