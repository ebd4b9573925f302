/*
 * Runs the platform helpers against the desktop host and against a scripted one installed in its
 * place. Error lines of the log are collected, because some answers of CheckApp differ in whether
 * they are logged as well as in their value. The host, the log sink and the quit request outlive a
 * single test, so TearDown resets all three.
 */
#include "SDK/Plat/PlatGeneric.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Device.h"
#include "Engine/HostBridge.h"
#include "Engine/Log.h"
#include "Engine/Quit.h"
#include "SDK/Plat/AdrContext.h"

namespace {

using Talvek::SDK::PlatGeneric;

// A host whose package answers and start-up time the test sets.
class ScriptedHost : public Engine::HostBridge {
public:
    Engine::PackageAnswer answer;
    bool raise = false;
    std::string copied;
    std::string joined;

    void InitPermissionBack(PermissionAnswer) override {}
    int GetIsPermission(std::string_view) override { return 0; }
    void RequestExternalStorage(std::string_view, int) override {}
    void CopyTextToClipboard(std::string_view text) override { copied = text; }
    // Far above the 32-bit range, so a narrowing anywhere on the way to OpenTime would change the
    // number.
    std::int64_t GetStartUpTime() override { return 16'000'000'000'000'000; }
    bool JoinQQGroup(std::string_view key) override
    {
        joined = key;
        return true;
    }
    Engine::PackageAnswer GetPackageInfo(std::string_view) override
    {
        if (raise) throw std::runtime_error("host gone");
        return answer;
    }
    void RunOnUiThread(std::function<void()> work) override { work(); }
    void Poll() override {}
};

class PlatGenericTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The sink captures the fixture, so TearDown has to remove it before the fixture is gone.
        Engine::SetLogSink([this](Engine::LogLevel level, std::string_view line) {
            if (level == Engine::LogLevel::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override
    {
        Engine::HostBridge::Install(nullptr);
        Engine::SetLogSink({});
        Engine::Quit::Clear();
    }
    // Ownership moves to the bridge, so the reference is taken before the move and is good only
    // while this host stays installed.
    ScriptedHost& Script()
    {
        auto host = std::make_unique<ScriptedHost>();
        ScriptedHost& ref = *host;
        Engine::HostBridge::Install(std::move(host));
        return ref;
    }
    std::vector<std::string> errors;
};

TEST_F(PlatGenericTest, CheckAppOnTheDesktopHost)
{
    // An installed package gives 1 and logs nothing; an absent one gives -1 and exactly one error
    // line that names it.
    EXPECT_EQ(PlatGeneric::CheckApp(Engine::Device::PackageName()), 1);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(PlatGeneric::CheckApp("com.example.absent"), -1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("com.example.absent"), std::string::npos);
}

TEST_F(PlatGenericTest, CheckAppAnswersZeroOnlyWhenTheHostCannotBeAsked)
{
    ScriptedHost& host = Script();
    // An unreachable host gives 0 without an error line, which keeps "unknown" apart from "not
    // installed". The exception below gives -1 and its text becomes the log line.
    host.answer = {Engine::PackageState::Unreachable, {}};
    EXPECT_EQ(PlatGeneric::CheckApp("a.b"), 0);
    EXPECT_TRUE(errors.empty());
    // A query that raises is the host's way of saying "not installed".
    host.raise = true;
    EXPECT_EQ(PlatGeneric::CheckApp("a.b"), -1);
    EXPECT_EQ(errors, std::vector<std::string>{"host gone"});
}

TEST_F(PlatGenericTest, HostCallsReachTheCurrentHostEvenAfterItIsReplaced)
{
    // The context is used once before the swap, so a host remembered from that first use would
    // miss the calls below.
    Talvek::SDK::AdrContext::Instance().Activity(); // first use on the desktop host
    ScriptedHost& host = Script();
    PlatGeneric::CopyText("群号 123");
    EXPECT_EQ(host.copied, "群号 123");
    EXPECT_TRUE(PlatGeneric::JoinQQ("key", "uid"));
    EXPECT_EQ(host.joined, "key");
    EXPECT_EQ(PlatGeneric::OpenTime().count(), 16'000'000'000'000'000);
    bool ran = false;
    Talvek::SDK::AdrContext::Instance().RunOnUIThread([&] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST_F(PlatGenericTest, JumpAppIsRefusedAndExitAppQuits)
{
    for (const char* path : {"", "app://x", "https://example.com"}) EXPECT_FALSE(PlatGeneric::JumpApp(path));
    PlatGeneric::CallPerm("");
    // Neither the refused jumps nor the permission call may request a quit; checking here ties the
    // request below to ExitApp alone.
    EXPECT_FALSE(Engine::Quit::Requested());
    PlatGeneric::ExitApp();
    EXPECT_TRUE(Engine::Quit::Requested());
}

} // namespace
