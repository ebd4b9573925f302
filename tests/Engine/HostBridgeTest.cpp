/*
 * Checks the desktop host's direct answers and its queue. Permission answers and work passed to
 * RunOnUiThread wait for Poll, which runs them in the order they were handed in, so the requesting
 * call returns before its callback runs.
 */
#include "Engine/HostBridgeLinux.h"

#include "Engine/Device.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(HostBridgeTest, DesktopHostAnswersPackageAndClipboardQueries)
{
    Engine::LinuxHost host;
    EXPECT_EQ(host.GetPackageInfo(Engine::Device::PackageName()).state, Engine::PackageState::Installed);
    const auto missing = host.GetPackageInfo("com.other.game");
    EXPECT_EQ(missing.state, Engine::PackageState::Missing);
    EXPECT_NE(missing.message.find("com.other.game"), std::string::npos);
    host.CopyTextToClipboard("群号 123");
    EXPECT_EQ(host.ClipboardText(), "群号 123");
    EXPECT_FALSE(host.JoinQQGroup("key"));
    EXPECT_EQ(host.GetIsPermission("android.permission.INTERNET"), 0);
}

TEST(HostBridgeTest, AnswersAndQueuedWorkRunOnlyFromPoll)
{
    Engine::LinuxHost host;
    std::vector<std::string> events;
    // Set before the request, because the answer goes to this callback.
    host.InitPermissionBack([&](std::string code) { events.push_back("answer " + code); });
    host.RequestExternalStorage("android.permission.READ_PHONE_STATE", 8);
    host.RunOnUiThread([&] {
        events.push_back("work");
        // Queued while polling: waits for the next poll, so one frame cannot spin forever.
        host.RunOnUiThread([&] { events.push_back("later"); });
    });
    EXPECT_TRUE(events.empty());
    host.Poll();
    // The nested item is absent here although it was queued during this poll; the second poll
    // delivers it.
    EXPECT_EQ(events, (std::vector<std::string>{"answer 0", "work"}));
    host.Poll();
    EXPECT_EQ(events.back(), "later");
}
