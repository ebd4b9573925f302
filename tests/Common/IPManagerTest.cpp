/*
 * Checks which local address IPManager reports for a family and how it tells an unsupported family
 * from a missing address. A made-up network replaces the machine's own through NetworkTool, and a
 * log sink collects the lines written during the query.
 */
#include "Common/IPManager.h"

#include "Code/Tool/NetworkTool.h"
#include "Engine/Log.h"

#include <gtest/gtest.h>

#include <sys/socket.h>

#include <string>
#include <vector>

namespace {

LocalNetwork TwoInterfaces(bool ipv6, bool withIpv6Address)
{
    LocalNetwork net;
    net.supportsIPv6 = ipv6;
    net.interfaces = {{"eth0", {{AF_INET, "10.0.0.2"}}}, {"wlan0", {{AF_INET, "192.168.1.5"}}}};
    if (withIpv6Address) {
        net.interfaces[0].addresses.push_back({AF_INET6, "fe80::1"});
        net.interfaces[1].addresses.push_back({AF_INET6, "fe80::2"});
    }
    return net;
}

class IPManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The sink captures this fixture, so TearDown must remove it before the fixture is
        // destroyed.
        Engine::SetLogSink([this](Engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
    }
    void TearDown() override
    {
        NetworkTool::SetNetworkSource({});
        Engine::SetLogSink({});
    }
    static void Use(LocalNetwork net)
    {
        // Captures the network by value, since the source is called after Use has returned.
        NetworkTool::SetNetworkSource([net] { return net; });
    }
    std::vector<std::string> logged;
};

} // namespace

TEST_F(IPManagerTest, LastAddressOfTheFamilyWithEveryIPv4Logged)
{
    Use(TwoInterfaces(true, true));
    EXPECT_EQ(IPManager::Instance().GetIP(IPAddress::IPv4), "192.168.1.5");
    // Compared before further queries because the list is never cleared and might grow.
    EXPECT_EQ(logged, (std::vector<std::string>{"10.0.0.2", "192.168.1.5"}));
    // NetworkTool answers with the first IPv4 address, IPManager with the last.
    EXPECT_EQ(NetworkTool::GetIPv4(), "10.0.0.2");
    EXPECT_EQ(IPManager::Instance().GetIP(IPAddress::IPv6), "fe80::2");
    EXPECT_EQ(IPManager::Instance().GetIP(static_cast<IPAddress>(7)), "");
}

TEST_F(IPManagerTest, IPv6AnswersDependOnSupport)
{
    Use(TwoInterfaces(false, true));
    // No IPv6 support gives nullopt even though addresses are listed; support without an address
    // gives an empty string.
    EXPECT_EQ(IPManager::Instance().GetIP(IPAddress::IPv6), std::nullopt);
    Use(TwoInterfaces(true, false));
    EXPECT_EQ(IPManager::Instance().GetIP(IPAddress::IPv6), "");
    EXPECT_EQ(&IPManager::Instance(), &IPManager::Instance());
}
