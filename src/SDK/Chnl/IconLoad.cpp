/*
 * Downloads one icon in a coroutine and stores it in the row's record. The row draws with ShowIcon
 * first and starts IconLoad only while its cache is empty. The response travels through a shared
 * slot that the callback fills and the routine waits on, and a failure is logged without touching
 * the image.
 */
#include "SDK/Chnl/IconLoad.h"

#include <chrono>
#include <memory>
#include <optional>

#include "Engine/Component.h"
#include "Engine/Http.h"
#include "Engine/Image.h"
#include "Engine/Url.h"
#include "SDK/Base/NetHandler.h"
#include "SDK/Tool/LogTool.h"

namespace Talvek::SDK {

void ShowIcon(Engine::Image* image, const IconSprite& icon)
{
    if (!image) return;
    // The row templates' placeholder colour; a copied row may carry another row's icon.
    static const Engine::Color placeholder = Engine::Color::FromHex("#C8B593").value_or(Engine::Color::White());
    image->sprite = icon ? icon->name() : std::string();
    image->color = icon ? Engine::Color::White() : placeholder;
    image->keepProportions = true;
}

Engine::Routine IconLoad(const Engine::Component& row, std::shared_ptr<const void> record, IconSprite& cache,
                         Engine::Image* image, std::string address, IconPrefix prefix)
{
    (void)record; // held by the routine's frame until the download has ended
    if (!Engine::Url::IsWebAddress(address)) {
        LogTool::Error(std::string(prefix.fail) + "icon address is not http(s)");
        co_return;
    }
    // The callback and the wait condition each share ownership of the slot, so it stays valid
    // whichever of them is destroyed first.
    auto reply = std::make_shared<std::optional<Engine::Http::Response>>();
    Engine::Http::Request request;
    request.url = std::move(address);
    request.timeout = NetHandler::Timeout;
    request.maxBody = MaxIconBytes;
    Engine::Http::Send(std::move(request), row.AliveToken(), [reply](const Engine::Http::Response& r) { *reply = r; });
    Engine::WaitUntil arrived{[reply] { return reply->has_value(); }};
    co_await arrived;
    const Engine::Http::Response& response = **reply;
    // The order matters: the status is looked at only for a completed request, and the body is
    // decoded only after a 200 with content. The last test assigns cache itself, so bytes that do
    // not decode leave it null and the next Show tries the download again.
    if (!response.completed) LogTool::Error(prefix.fail + response.error);
    else if (response.status != 200 || response.body.empty())
        LogTool::Error(prefix.error + std::to_string(response.status));
    else if (!(cache = Engine::MemorySprite::FromBytes(response.body)))
        LogTool::Error(std::string(prefix.error) + "icon is not a picture");
    else ShowIcon(image, cache);
}

} // namespace Talvek::SDK
