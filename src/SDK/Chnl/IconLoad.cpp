#include "SDK/Chnl/IconLoad.h"

#include <chrono>
#include <memory>
#include <optional>

#include "Engine/Component.h"
#include "Engine/Http.h"
#include "Engine/Url.h"
#include "SDK/Base/NetHandler.h"
#include "SDK/Tool/LogTool.h"

namespace Talvek::SDK {

Engine::Routine IconLoad(const Engine::Component& row, std::shared_ptr<const void> record, IconBytes& cache, std::string address,
                        IconPrefix prefix)
{
    (void)record; // held by the routine's frame until the download has ended
    if (!Engine::Url::IsWebAddress(address)) {
        LogTool::Error(std::string(prefix.fail) + "icon address is not http(s)");
        co_return;
    }
    auto reply = std::make_shared<std::optional<Engine::Http::Response>>();
    Engine::Http::Request request;
    request.url = std::move(address);
    request.timeout = NetHandler::Timeout;
    Engine::Http::Send(std::move(request), row.AliveToken(), [reply](const Engine::Http::Response& r) { *reply = r; });
    Engine::WaitUntil arrived{[reply] { return reply->has_value(); }};
    co_await arrived;
    const Engine::Http::Response& response = **reply;
    if (!response.completed)
        LogTool::Error(prefix.fail + response.error);
    else if (response.status != 200 || response.body.empty())
        LogTool::Error(prefix.error + std::to_string(response.status));
    else
        cache = std::make_shared<const std::string>(response.body);
}

} // namespace Talvek::SDK
