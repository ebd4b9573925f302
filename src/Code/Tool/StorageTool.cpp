/*
 * Adds the closing "/" only where the engine's path lacks one.
 */
#include "Code/Tool/StorageTool.h"

#include "Engine/Files.h"

std::string StorageTool::DefaultPath()
{
    std::string path = Engine::Files::DataDirectory().string();
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}
