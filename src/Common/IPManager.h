#pragma once
// The device's local address of a family, for the login request's "login_ip".
#include <optional>
#include <string>

// The game's own address family names (not the system's constants).
enum class IPAddress { IPv4 = 0, IPv6 = 1 };

class IPManager {
public:
    static IPManager& Instance();

    // The last local unicast address of the family over all interfaces ("" when none, and for a
    // kind outside the enumeration); nothing for IPv6 on a system without IPv6. Each IPv4 address
    // met on the way is logged.
    std::optional<std::string> GetIP(IPAddress kind) const;

private:
    IPManager() = default;
};
