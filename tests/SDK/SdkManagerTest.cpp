/*
 * Drives the start-up flow through its two lists, "load" and "work", with fake services whose
 * completion the test controls. Start writes a flow and the channel table into a folder of the
 * test's own and calls Init, which builds the registry; Load or Work then runs the steps of its
 * list. A step starts all its services and the next step begins once they have completed, possibly
 * inside the completion of the last one. The tests follow this through the journal of the fakes
 * and the counter of ended lists.
 */
#include "SDK/SdkManager.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Engine/Resources.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Engine/Settings.h"
#include "SDK/SdkComponents.h"
#include "SDK/SdkError.h"
#include "ServHandlerFakes.h"

using Talvek::SDK::SdkError;
using Talvek::SDK::SdkManager;
using Velmora::Base::ParseJson;

namespace {

// "now" and "now2" complete inside the call that starts them, "later" waits until the test calls
// Back, and "never" does not complete. The tag is the first part of a journal line, as in
// "now2.Init".
const char* const Channel = R"({"plat": 3, "chnl": 10000, "game": 1,
    "now": {"hdlr": "NowServ", "tag": "now"},
    "now2": {"hdlr": "NowServ", "tag": "now2"},
    "later": {"hdlr": "LaterServ", "tag": "later"},
    "never": {"hdlr": "NeverServ", "tag": "never"}})";

class SdkManagerTest : public SdkTest::SdkTestBase {
protected:
    void SetUp() override
    {
        SdkTestBase::SetUp();
        // The platform layer makes its own "SDK" object.
        Engine::GameObject::DestroyImmediate(sdk);
        // Kept for TearDown, and for the shipped-flow test, which goes back to the real resources.
        previousRoot = Engine::Resources::Root();
        root = Engine::Files::DataDirectory() / "sdk-res" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Files left by an earlier run are removed, so a test sees only the resources it writes
        // itself.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        Engine::Resources::SetRoot(root);
    }
    void TearDown() override
    {
        Engine::Resources::SetRoot(previousRoot);
        SdkTestBase::TearDown();
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before Init reads it.
    void Resource(const char* name, const std::string& text) { std::ofstream(root / name) << text; }
    // Loads a flow and the channel above, and starts the layer.
    void Start(const std::string& flow)
    {
        Resource("sdk.flow", flow);
        Resource("sdk.chnl", Channel);
        SdkManager::Instance().Init();
    }

    std::filesystem::path previousRoot;
    std::filesystem::path root;
    int ended = 0;
};

TEST_F(SdkManagerTest, InitCreatesThePersistentRegistryWithTheChannelIds)
{
    Start(R"({"load": [], "work": []})");
    Engine::GameObject* object = Engine::GameObject::FindActive("SDK");
    ASSERT_NE(object, nullptr);
    // The registry has to outlive scene changes, so its object lives in the persistent scene.
    EXPECT_EQ(object->scene(), &Engine::SceneManager::PersistentScene());
    ASSERT_NE(Talvek::SDK::ChnlControl::Instance, nullptr);
    EXPECT_EQ(SdkManager::Instance().chnl_ctrl(), Talvek::SDK::ChnlControl::Instance);
    EXPECT_EQ(Talvek::SDK::ChnlControl::Instance->Chnl(), 10000);
}

TEST_F(SdkManagerTest, EmptyListEndsInsideTheCall)
{
    Start(R"({"load": [], "work": []})");
    SdkManager::Instance().Load(Count(ended));
    EXPECT_EQ(ended, 1);
    SdkManager::Instance().Work(nullptr); // an empty end callback is allowed
}

TEST_F(SdkManagerTest, StepsThatCompleteAtOnceChainBeforeTheCallReturns)
{
    // "absent" has no entry in the channel and counts as completed at once, so it does not hold
    // the step. The kind "1" as a text reads as 1, which is why "now2" is started rather than
    // called.
    Start(R"({"load": [{"kind": 1, "servs": ["absent", "now"]}, {"kind": "1", "servs": ["now2"]}], "work": []})");
    SdkManager::Instance().Load(Count(ended));
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(SdkTest::Journal(), (std::vector<std::string>{"now.Init", "now2.Init"}));
}

TEST_F(SdkManagerTest, AnyKindButOneInvokes)
{
    for (const char* kind : {"2", "0", "7", "\"2\""}) {
        // Each kind begins with a fresh application, registered fakes and an empty journal;
        // otherwise the lines of the earlier kinds would add up.
        Engine::Application::Reset();
        SdkTest::RegisterFakes();
        SdkTest::Journal().clear();
        // The first step starts "now" and the second names it again with the kind under test, so
        // the journal must read Init, then Call.
        Start(std::string(R"({"work": [{"kind": 1, "servs": ["now"]}, {"kind": )") + kind + R"(, "servs": ["now"]}]})");
        SdkManager::Instance().Work(nullptr);
        EXPECT_EQ(SdkTest::Journal(), (std::vector<std::string>{"now.Init", "now.Call"})) << kind;
    }
}

TEST_F(SdkManagerTest, NextStepWaitsForTheLastCompletion)
{
    // The service that completes at once stands last, so a flow that took the last service's
    // completion for the end of the step would go on too early.
    Start(R"({"load": [{"kind": 1, "servs": ["later", "now"]}, {"kind": 1, "servs": ["now2"]}]})");
    SdkManager::Instance().Load(Count(ended));
    // Every service of the step started, in order, and the flow waits for the late one.
    EXPECT_EQ(SdkTest::Journal(), (std::vector<std::string>{"later.Init", "now.Init"}));
    EXPECT_EQ(ended, 0);
    Engine::Application::Run(5, 0.1f);
    EXPECT_EQ(ended, 0);
    // Back runs the rest of the flow before it returns: the step ends, "now2" starts and
    // completes, and the list ends.
    SdkTest::LaterServ::Waiting().at(0)->Back();
    EXPECT_EQ(SdkTest::Journal().back(), "now2.Init");
    EXPECT_EQ(ended, 1);
    // A stray second completion of the finished step starts nothing again.
    SdkTest::LaterServ::Waiting().at(0)->Back();
    EXPECT_EQ(ended, 1);
}

TEST_F(SdkManagerTest, TheLoadListAloneSharesAStartUpWait)
{
    // The budget exists only between the start of Load and its end: null after Init, set while
    // "later" is waited for, null again after Back. The same service in "work" gets none.
    Start(R"({"load": [{"kind": 1, "servs": ["later"]}], "work": [{"kind": 2, "servs": ["later"]}]})");
    Talvek::SDK::ChnlControl& registry = *Talvek::SDK::ChnlControl::Instance;
    EXPECT_EQ(registry.StartupBudget(), nullptr);
    SdkManager::Instance().Load(Count(ended));
    EXPECT_NE(registry.StartupBudget(), nullptr);
    SdkTest::LaterServ::Waiting().at(0)->Back();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(registry.StartupBudget(), nullptr);
    // While the "work" list waits for its service, its fetches have their own time-outs only.
    SdkManager::Instance().Work(Count(ended));
    // The finished entry of the first start stays in the list, so the call made by Work is at
    // index 1.
    ASSERT_EQ(SdkTest::LaterServ::Waiting().size(), 2u);
    EXPECT_EQ(registry.StartupBudget(), nullptr);
    SdkTest::LaterServ::Waiting().at(1)->Back();
    EXPECT_EQ(ended, 2);
}

TEST_F(SdkManagerTest, ServiceThatNeverCompletesHoldsTheFlow)
{
    Start(R"({"load": [{"kind": 1, "servs": ["now", "never"]}, {"kind": 1, "servs": ["now2"]}]})");
    SdkManager::Instance().Load(Count(ended));
    // Thirty frames of one second pass without an end: the flow has no time-out of its own, and
    // "now2" is not reached.
    Engine::Application::Run(30, 1.0f);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(SdkTest::Journal(), (std::vector<std::string>{"now.Init", "never.Init"}));
}

TEST_F(SdkManagerTest, MalformedFlowsRaiseAndNeverEnd)
{
    const char* const flows[] = {
        R"({"work": []})",                                // no "load"
        R"({"load": {"kind": 1}})",                       // not a list
        R"({"load": [3]})",                               // a step that is not an object
        R"({"load": [{"kind": 1}]})",                     // no "servs"
        R"({"load": [{"kind": 1, "servs": "now"}]})",     // "servs" not a list
        R"({"load": [{"kind": 1, "servs": []}]})",        // a step that could never complete
        R"({"load": [{"servs": ["now"]}]})",              // no "kind"
        R"({"load": [{"kind": "x", "servs": ["now"]}]})", // "kind" not an integer
        R"({"load": [{"kind": 1.5, "servs": ["now"]}]})",
    };
    for (const char* flow : flows) {
        Engine::Application::Reset();
        SdkTest::RegisterFakes();
        // Start stands outside the expected throw: Init accepts a flow whose steps are malformed,
        // and the fault is raised when Load reads its list.
        Start(flow);
        EXPECT_THROW(SdkManager::Instance().Load(Count(ended)), SdkError) << flow;
    }
    EXPECT_EQ(ended, 0);
}

// A later step begins inside a service's completion, after Load returned: its fault goes to the
// fault callback, or, without one, out of the completion that began it.
TEST_F(SdkManagerTest, AFaultOfALaterStepGoesToTheFaultCallback)
{
    // The empty second step is checked only when it begins, so Load returns normally. Steps count
    // from 0, hence "step 1" in the reason.
    Start(R"({"load": [{"kind": 1, "servs": ["later"]}, {"kind": 1, "servs": []}]})");
    std::vector<std::string> faults;
    SdkManager::Instance().Load(Count(ended), [&](const std::string& reason) { faults.push_back(reason); });
    EXPECT_TRUE(faults.empty());
    SdkTest::LaterServ::Waiting().at(0)->Back();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("step 1"), std::string::npos) << faults[0];

    // Emptied so that index 0 is the service started by the second Load. With no fault callback,
    // the error passes through Back to its caller.
    SdkTest::LaterServ::Waiting().clear();
    SdkManager::Instance().Load(Count(ended));
    EXPECT_THROW(SdkTest::LaterServ::Waiting().at(0)->Back(), SdkError);
    EXPECT_EQ(ended, 0);
}

TEST_F(SdkManagerTest, ResourcesThatAreNotObjectsAreLoggedAndLeaveNoRegistry)
{
    // Valid JSON, but an array where an object is needed: Init logs it and returns without making
    // the "SDK" object.
    Resource("sdk.flow", "[1, 2]");
    Resource("sdk.chnl", Channel);
    SdkManager::Instance().Init();
    EXPECT_TRUE(Logged(Engine::LogLevel::Error, "流程配置错误"));
    EXPECT_EQ(Engine::GameObject::FindActive("SDK"), nullptr);

    // The flow is good this time, so only the channel can cause the error. Load then raises, since
    // there is no registry to run the steps on.
    Resource("sdk.flow", R"({"load": [{"kind": 1, "servs": ["now"]}]})");
    Resource("sdk.chnl", "not json");
    SdkManager::Instance().Init();
    EXPECT_TRUE(Logged(Engine::LogLevel::Error, "渠道配置错误"));
    EXPECT_EQ(Talvek::SDK::ChnlControl::Instance, nullptr);
    EXPECT_THROW(SdkManager::Instance().Load(Count(ended)), SdkError);

    // A missing resource is treated more strictly than a malformed one: Init raises instead of
    // logging.
    std::filesystem::remove(root / "sdk.flow");
    EXPECT_THROW(SdkManager::Instance().Init(), SdkError);
}

// The shipped channel with its real services, for a player who agreed at an earlier start.
TEST_F(SdkManagerTest, ShippedFlowStartsTheDesktopChannelWithoutDelay)
{
    RegisterSdkComponents();
    Engine::Settings::SetInt("Talvek.AgrtFlag", 1);
    // Back to the root that was set before the fixture's own folder, so Init reads the shipped
    // flow and channel.
    Engine::Resources::SetRoot(previousRoot);
    SdkManager::Instance().Init();
    ASSERT_NE(Talvek::SDK::ChnlControl::Instance, nullptr);
    EXPECT_EQ(Talvek::SDK::ChnlControl::Instance->Chnl(), 10000);
    // No service host is set, so every network service completes at once.
    SdkManager::Instance().Load(Count(ended));
    SdkManager::Instance().Work(Count(ended));
    EXPECT_EQ(ended, 2);
    EXPECT_FALSE(Logged(Engine::LogLevel::Warn, "No serv class")) << "every shipped service exists";
    EXPECT_FALSE(Logged(Engine::LogLevel::Error, ""));
}

} // namespace
