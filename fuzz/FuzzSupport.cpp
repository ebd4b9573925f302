/*
 * Points the resource root at the shipped files, refills the configuration registry from them and
 * drops log output.
 */
#include "FuzzSupport.h"

#include <cstdlib>
#include <filesystem>

#include "Engine/Log.h"
#include "Engine/Resources.h"
#include "Scripts/Conf/ConfManager.h"

namespace Fuzz {

void UseShippedResources()
{
    // An empty VELMORA_RES counts as unset.
    const char* env = std::getenv("VELMORA_RES");
    Engine::Resources::SetRoot(env && *env ? std::filesystem::path(env)
                                           : std::filesystem::path(VELMORA_SOURCE_DIR) / "res");
}

void LoadShippedConfiguration()
{
    UseShippedResources();
    // Drops tables loaded earlier, perhaps from another root.
    Velmora::Conf::ConfManager::Reset();
    Velmora::Conf::ConfManager::Instance().Init();
}

void QuietLog()
{
    Engine::SetLogSink([](Engine::LogLevel, std::string_view) {});
}

} // namespace Fuzz
