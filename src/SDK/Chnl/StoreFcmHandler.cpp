/*
 * Init keeps the key and completes at once, while Call completes only later, through the
 * listener's OnSucceed. Init has to run first, since Call passes its key.
 */
#include "SDK/Chnl/StoreFcmHandler.h"

#include "SDK/Plat/PlatGeneric.h"
#include "SDK/Tool/LogTool.h"

namespace Talvek::SDK {

StoreFcmHandler::StoreFcmListenerProxy::StoreFcmListenerProxy(StoreFcmHandler& h) : handler(h), alive(h.AliveToken()) {}

void StoreFcmHandler::StoreFcmListenerProxy::OnSucceed(const std::string&)
{
    // The store may report after the handler is gone, so the token is tested before the reference
    // is used.
    if (!alive.expired()) handler.Back();
}

void StoreFcmHandler::StoreFcmListenerProxy::OnFailed(int code, const std::string& message)
{
    // Both ends count: 2005 quits, 2006 is only logged.
    if (code >= 2001 && code <= 2005) {
        PlatGeneric::ExitApp();
        return;
    }
    // The store keeps its own dialog up and reports again; start-up waits for it.
    LogTool::Warn("[StoreFcmHandler] anti-addiction check failed: " + std::to_string(code) + " " + message);
}

void StoreFcmHandler::Init(const Velmora::Base::Table& args)
{
    key = Arg(args, "key");
    Back();
}

void StoreFcmHandler::Call()
{
    StoreSdk::Current().StartAntiAddiction(key, true, std::make_shared<StoreFcmListenerProxy>(*this));
}

} // namespace Talvek::SDK
