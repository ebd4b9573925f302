/*
 * Tests how PermitControl works through its list of permissions, one request at a time, against a
 * fake host. The host records a request and holds back the answer until it is polled, so the
 * engine steps drive the chain: an answer lets the control go on to the next permission that is
 * lacking. The fixture installs the host before the control is made and removes it after the
 * control is destroyed.
 */
#include "Scripts/PermitControl.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Application.h"
#include "Engine/GameObject.h"
#include "Engine/HostBridge.h"

namespace {

// A host that lacks the permissions the test names and answers each request from its next poll.
class PermissionHost : public Engine::HostBridge {
public:
    std::vector<std::string> lacking;
    std::vector<std::pair<std::string, int>> asked;
    PermissionAnswer answer;
    bool pending = false;

    void InitPermissionBack(PermissionAnswer a) override { answer = std::move(a); }
    // 1 means the permission is lacking and 0 that it is held. The whole list is searched, so the
    // order of names in lacking has no effect on the order of requests.
    int GetIsPermission(std::string_view name) override
    {
        for (const auto& l : lacking)
            if (l == name) return 1;
        return 0;
    }
    // Answering here would call back into the control while it is still making the request; the
    // flag leaves the answer to Poll.
    void RequestExternalStorage(std::string_view name, int number) override
    {
        asked.emplace_back(std::string(name), number);
        pending = true;
    }
    void CopyTextToClipboard(std::string_view) override {}
    std::int64_t GetStartUpTime() override { return 0; }
    bool JoinQQGroup(std::string_view) override { return false; }
    Engine::PackageAnswer GetPackageInfo(std::string_view) override { return {}; }
    void RunOnUiThread(std::function<void()> work) override { work(); }
    void Poll() override
    {
        // The flag is cleared before the answer runs, because the answer may make the next request
        // and set it again. Clearing it afterwards would drop that request's answer and stall the
        // chain.
        if (!std::exchange(pending, false)) return;
        if (answer) answer("-1"); // a refusal continues the chain like a grant
    }
};

class PermitControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto owned = std::make_unique<PermissionHost>();
        // The plain pointer is taken before ownership moves to the bridge, so the tests can still
        // set lacking and read asked.
        host = owned.get();
        Engine::HostBridge::Install(std::move(owned));
    }
    void TearDown() override
    {
        // The pointer is null when a test made no object or has destroyed it already.
        if (object) Engine::GameObject::DestroyImmediate(object);
        Engine::HostBridge::Install(nullptr);
    }
    PermitControl& Make()
    {
        object = Engine::GameObject::Create("Permit");
        return *object->AddComponent<PermitControl>();
    }

    PermissionHost* host = nullptr;
    Engine::GameObject* object = nullptr;
};

TEST_F(PermitControlTest, AsksFromTheEndOfTheListOneAnswerAtATime)
{
    host->lacking = {"android.permission.READ_PHONE_STATE", "android.permission.INTERNET",
                     "android.permission.REQUEST_INSTALL_PACKAGES"};
    PermitControl& permit = Make();
    EXPECT_EQ(PermitControl::Instance, &permit);
    Engine::Application::Step(0.0f); // Start begins the chain
    ASSERT_EQ(host->asked.size(), 1u) << "the chain waits for the host's answer";
    EXPECT_EQ(host->asked[0], std::make_pair(std::string("android.permission.READ_PHONE_STATE"), 8));
    // With one poll a step, three steps answer the requests numbered 8, 2 and 1; the fourth is
    // spare and would show a request too many.
    for (int frame = 0; frame < 4; ++frame) Engine::Application::Step(0.0f);
    const std::vector<std::pair<std::string, int>> want = {
        {"android.permission.READ_PHONE_STATE", 8},
        {"android.permission.INTERNET", 2},
        {"android.permission.REQUEST_INSTALL_PACKAGES", 1},
    };
    EXPECT_EQ(host->asked, want) << "held permissions are dropped without a request";
    EXPECT_TRUE(permit.RequestExternalStorages.empty());
}

TEST_F(PermitControlTest, AnswerAfterTheObjectIsGoneIsIgnored)
{
    host->lacking = {"android.permission.READ_PHONE_STATE"};
    Make();
    Engine::Application::Step(0.0f);
    // Exchanging the pointer for null keeps TearDown from destroying the object a second time. The
    // request is still unanswered at this point, so the host holds a callback from a control that
    // is gone.
    Engine::GameObject::DestroyImmediate(std::exchange(object, nullptr));
    EXPECT_EQ(PermitControl::Instance, nullptr);
    Engine::Application::Step(0.0f); // the host's answer arrives for a destroyed object
    EXPECT_EQ(host->asked.size(), 1u);
}

} // namespace
