/*
 * Builds the version record from a reply and orders versions by number. Parse checks the members
 * and the page address before constructing anything, the constructor adds the running version from
 * the device, and Older compares what Parts extracts.
 */
#include "SDK/Chnl/UpdData.h"

#include <array>

#include "Engine/Device.h"
#include "Engine/Url.h"
#include "SDK/Tool/LogTool.h"
#include "SDK/Tool/ReplyTool.h"

namespace Talvek::SDK {
namespace {

std::optional<std::array<std::int64_t, 3>> Parts(std::string_view version)
{
    std::array<std::int64_t, 3> parts{};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::size_t dot = version.find('.');
        if (dot == std::string_view::npos && i < parts.size() - 1) return std::nullopt;
        const auto part = Velmora::Base::ParseInt64(version.substr(0, dot));
        if (!part) return std::nullopt;
        parts[i] = *part;
        version = dot == std::string_view::npos ? std::string_view() : version.substr(dot + 1);
    }
    return parts;
}

} // namespace

UpdData::UpdData(std::string min, std::string max, std::string url)
    : ver_min(std::move(min)), ver_max(std::move(max)), ver_now(Engine::Device::AppVersion()), upd_url(std::move(url))
{}

bool UpdData::Older(std::string_view a, std::string_view b)
{
    const auto pa = Parts(a);
    const auto pb = Parts(b);
    // Arrays compare from the first part on, so 1.9.0 is older than 1.10.0, although as text it
    // would sort after it.
    return pa && pb && *pa < *pb;
}

std::optional<UpdData> UpdData::Parse(const Velmora::Base::Table& table)
{
    if (!ReplyTool::HasAll(table, {"min_ver", "max_ver", "upd_url"})) {
        LogTool::Warn("[UpdData] version document incomplete");
        return std::nullopt;
    }
    std::string url = ReplyTool::Text(table, "upd_url");
    // An empty address is accepted: CanUpd is then false, and neither dialog is offered.
    if (!url.empty() && !Engine::Url::IsWebAddress(url)) {
        // Only the desktop's browser may open the page: anything else is never offered.
        LogTool::Error("[UpdData] the download page is not an http(s) address");
        return std::nullopt;
    }
    return UpdData(ReplyTool::Text(table, "min_ver"), ReplyTool::Text(table, "max_ver"), std::move(url));
}

} // namespace Talvek::SDK
