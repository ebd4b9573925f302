/*
 * Holds the one current host; Current creates a LinuxHost on first use, or again after Install was
 * given null.
 */
#include "Engine/HostBridge.h"

#include "Engine/HostBridgeLinux.h"

namespace Engine {
namespace {

std::unique_ptr<HostBridge>& Slot()
{
    static std::unique_ptr<HostBridge> host;
    return host;
}

} // namespace

HostBridge& HostBridge::Current()
{
    if (!Slot()) Slot() = std::make_unique<LinuxHost>();
    return *Slot();
}

void HostBridge::Install(std::unique_ptr<HostBridge> host) { Slot() = std::move(host); }

} // namespace Engine
