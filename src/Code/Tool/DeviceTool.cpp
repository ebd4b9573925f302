/*
 * Returns the code under the platform key if there is one, else the one under its own key; when
 * both are missing it stores the device's identifier and saves the settings at once.
 */
#include "Code/Tool/DeviceTool.h"

#include "Engine/Device.h"
#include "Engine/Settings.h"

namespace {

constexpr const char* platformKey = "Talvek.UniqueKey";
constexpr const char* ownKey = "DeviceTool.UniqueIdent";

} // namespace

std::string DeviceTool::UniqueCode()
{
    if (Engine::Settings::HasKey(platformKey)) return Engine::Settings::GetString(platformKey);
    if (Engine::Settings::HasKey(ownKey)) return Engine::Settings::GetString(ownKey);
    std::string code = Engine::Device::UniqueIdentifier();
    Engine::Settings::SetString(ownKey, code);
    Engine::Settings::Save();
    return code;
}
