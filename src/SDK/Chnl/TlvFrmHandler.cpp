/*
 * Init stores the address and completes at once; Call opens it, or logs a warning when
 * ServiceAddress gives an empty text, and completes either way.
 */
#include "SDK/Chnl/TlvFrmHandler.h"

#include "Engine/Url.h"
#include "SDK/Tool/LogTool.h"

namespace Talvek::SDK {

void TlvFrmHandler::Init(const Velmora::Base::Table& args)
{
    url = Arg(args, "url");
    Back();
}

void TlvFrmHandler::Call()
{
    const std::string address = ServiceAddress(url);
    if (address.empty()) LogTool::Warn("[TlvFrmHandler] no service host for the forum page");
    else Engine::Url::Open(address);
    Back();
}

} // namespace Talvek::SDK
