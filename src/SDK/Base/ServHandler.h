#pragma once
// The base of every platform service: a component on the "SDK" object, created by the channel
// registry from the class name in "sdk.chnl". A service completes through a one-shot callback.
//
// Concrete services register under "Talvek.SDK." + their class name, which is what the "hdlr"
// of their "sdk.chnl" entry names:
//   Engine::ComponentRegistry::Register<TlvCtrlHandler>("Talvek.SDK.TlvCtrlHandler");
#include <functional>
#include <string>
#include <string_view>

#include "Engine/Component.h"
#include "Scripts/Base/TableValue.h"

namespace Talvek::SDK {

class ChnlControl;

using ServCallback = std::function<void()>;

class ServHandler : public Engine::Component {
public:
    // The service's start, given its "sdk.chnl" entry.
    virtual void Init(const Velmora::Base::Table& args) = 0;
    // The service's action.
    virtual void Call() = 0;
    // Takes the stored callback and clears it before invoking it, so a completion is delivered at
    // most once and a callback stored during its own invocation survives.
    virtual void Back();

    // What the registry does: store the registry and the callback, then start or invoke. An
    // implementation's own Init(args) / Call() hides these names; reach them through a
    // ServHandler reference (or `using ServHandler::Call;` in the implementation).
    void Init(ChnlControl* ctrl, const Velmora::Base::Table& args, ServCallback callback);
    void Call(ServCallback callback);

    ChnlControl* chnl_ctrl = nullptr;
    std::string key;
    ServCallback back;

protected:
    // The text of a required entry argument; SdkError naming the argument when it is absent.
    static std::string Arg(const Velmora::Base::Table& args, std::string_view name);
};

} // namespace Talvek::SDK
