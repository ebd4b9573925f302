/*
 * Finds a local address by asking NetworkTool for the interfaces and scanning all their addresses
 * for the wanted family. No result is kept here between calls.
 */
#include "Common/IPManager.h"

#include "Code/Tool/NetworkTool.h"
#include "OtherSDK/LogTool.h"

#include <sys/socket.h>

IPManager& IPManager::Instance()
{
    static IPManager instance;
    return instance;
}

std::optional<std::string> IPManager::GetIP(IPAddress kind) const
{
    const LocalNetwork net = NetworkTool::QueryNetwork();
    if (kind == IPAddress::IPv6 && !net.supportsIPv6) return std::nullopt;
    std::string result;
    for (const auto& iface : net.interfaces) {
        for (const auto& address : iface.addresses) {
            // The enum's 0 and 1 are not the socket constants, so each kind is paired with its AF_
            // value explicitly.
            if (kind == IPAddress::IPv4 && address.family == AF_INET) {
                LogTool::Norm(address.text);
                result = address.text;
            } else if (kind == IPAddress::IPv6 && address.family == AF_INET6) {
                result = address.text;
            }
        }
    }
    return result;
}
