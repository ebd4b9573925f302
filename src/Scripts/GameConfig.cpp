/*
 * Builds the server endpoints from one stored setting, and the key that names a save slot. The
 * three URL functions differ only in the path they give to Endpoint, which reads the setting on
 * every call, so a changed host counts from the next request on.
 */
#include "Scripts/GameConfig.h"

#include "Engine/Device.h"
#include "Engine/Settings.h"
#include "Engine/Url.h"
#include "OtherSDK/LogTool.h"
#include "Scripts/GameControl.h"

std::string GameConfig::Endpoint(const char* path)
{
    std::string host = Engine::Settings::GetString(ServerHostKey);
    if (host.empty()) return {};
    if (!Engine::Url::IsWebAddress(host)) {
        LogTool::Warn("GameConfig: the server host setting is not an http(s) address; using none");
        return {};
    }
    while (host.ends_with('/')) host.pop_back();
    // Each path begins with a slash, so a host stored with trailing slashes still joins with
    // exactly one.
    return host + path;
}

std::string GameConfig::SponsorUrl() { return Endpoint("/vost/sponsor.php"); }
std::string GameConfig::SaveUrl() { return Endpoint("/vost/game.php"); }
std::string GameConfig::RankUrl() { return Endpoint("/vost/rank.php"); }

std::string GameConfig::UserKey()
{
    const std::int32_t slot = GameControl::Instance ? GameControl::Instance->DataManager().GetIdent() : -1;
    return Engine::Device::UniqueIdentifier() + "-" + std::to_string(slot);
}
