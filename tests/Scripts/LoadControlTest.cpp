/*
 * Starts the "load" scene headless and checks what its panel shows while the flow waits, when the
 * platform configuration is faulty and when the agreement template is broken. Each test calls
 * UseCopy and writes its files before Application::Init, then steps time by hand and reads the
 * label, the active scene and the quit request. The fakes' journal and waiting list are reached
 * through static calls, so the tests that read them clear them first.
 */
#include "Scripts/LoadControl.h"

#include "../SDK/ServHandlerFakes.h"
#include "Engine/GameObject.h"
#include "Engine/Text.h"
#include "GameControlFixture.h"

namespace {

class LoadControlTest : public ShellTest::ShellSceneTest {};

TEST_F(LoadControlTest, LoadingTextCyclesWhileTheFlowHolds)
{
    SdkTest::RegisterFakes();
    SdkTest::Journal().clear();
    UseCopy();
    // The only load step waits for the service "never", so the scene stays on "load" while the
    // label is watched.
    Write("sdk.flow", R"({"load": [{"kind": 1, "servs": ["never"]}], "work": []})");
    Write("sdk.chnl", R"({"plat": 3, "chnl": 10000, "game": 1, "never": {"hdlr": "NeverServ", "tag": "never"}})");
    Engine::Application::Init("load");
    Engine::GameObject* panel = Engine::GameObject::FindActive("Canvas")->Find("LoadPanel");
    EXPECT_FALSE(panel->activeSelf()); // hidden until the intro ends
    Engine::Application::Step(0.01f);  // the intro (no decoder headless) ends at the first frame
    ASSERT_TRUE(panel->activeSelf());
    const Engine::Text& text = *panel->Find("LoadingText")->GetComponent<Engine::Text>();
    const char* const cycle[] = {".Loading.",         "..Loading..", "...Loading...", "....Loading....",
                                 ".....Loading.....", ".Loading.",   "..Loading.."};
    // The label is read before each step, so the first entry is the text the panel opens with.
    // Every 0.4 seconds adds a dot on each side, and after five the cycle returns to one, as the
    // sixth entry shows.
    for (const char* expected : cycle) {
        EXPECT_EQ(text.text(), expected);
        Engine::Application::Step(0.4f);
    }
    EXPECT_EQ(Engine::SceneManager::ActiveScene().name(), "load");
    // The service was initialised once and the journal holds no other call.
    EXPECT_EQ(SdkTest::Journal(), std::vector<std::string>{"never.Init"});
}

} // namespace

namespace {

TEST_F(LoadControlTest, FaultyPlatformConfigurationIsShownAndQuits)
{
    const char* const broken[][2] = {
        {"sdk.chnl", "[]"},                                                  // no registry
        {"sdk.flow", R"({"load": [{"kind": 1, "servs": []}], "work": []})"}, // a step that could never end
        {"sdk.chnl", R"({"plat": 3, "game": 1})"},                           // no channel id
    };
    // Each round breaks a single file, after Restart and UseCopy have run again.
    for (const auto& [file, text] : broken) {
        Restart();
        UseCopy();
        Write(file, text);
        Engine::Application::Init("load");
        Engine::Application::Step(0.01f);
        const Engine::Text& shown =
            *Engine::GameObject::FindActive("Canvas")->Find("LoadPanel/LoadingText")->GetComponent<Engine::Text>();
        EXPECT_NE(shown.text().find("平台配置错误"), std::string::npos) << file << " " << text;
        // Run gets 400 frames of 0.05 seconds, 20 seconds in all; a result below 400 means that it
        // ended early.
        EXPECT_LT(Engine::Application::Run(400, 0.05f), 400) << file;
        EXPECT_TRUE(Engine::Quit::Requested()) << file;
        EXPECT_EQ(Engine::SceneManager::ActiveScene().name(), "load");
    }
}

// A damaged installation: an agreement template that nobody could agree to. Start-up stops as on
// a faulty platform configuration, whether the agreement step runs inside the load call or after
// a service answered late, and the acceptance is not stored.
TEST_F(LoadControlTest, AnAgreementTemplateWithoutItsFormStopsStartUp)
{
    const char* const flows[] = {
        nullptr, // the shipped flow: without a host every step before the agreement ends at once
        R"({"load": [{"kind": 1, "servs": ["later", "agrt"]}, {"kind": 2, "servs": ["agrt"]}], "work": []})",
    };
    for (const char* flow : flows) {
        SCOPED_TRACE(flow ? flow : "shipped");
        Restart();
        SdkTest::RegisterFakes();
        // Both rounds share the waiting list, the log and the settings. Anything left by the first
        // could satisfy or spoil the checks of the second.
        SdkTest::LaterServ::Waiting().clear();
        logged.clear();
        Engine::Settings::DeleteKey(kAgreementKey);
        UseCopy();
        // Well-formed JSON with a bare Dialog node, so the file can be parsed and the failure
        // comes from what the template lacks.
        Write("Prefab/AgrtForm.json", R"({"name": "AgrtForm", "children": [{"name": "Dialog"}]})");
        if (flow) {
            Write("sdk.flow", flow);
            Write("sdk.chnl", R"({"plat": 3, "chnl": 10000, "game": 1, "later": {"hdlr": "LaterServ", "tag": "later"},
                "agrt": {"hdlr": "TlvAgrtHandler", "save": "Talvek.AgrtFlag", "priv": "/p", "serv": "/s"}})");
        }
        Engine::Application::Init("load");
        Engine::Application::Step(0.01f);
        if (flow) {
            // Asserted and not just expected, because the first element is used below. The service
            // answers half a second later, so the agreement step starts from that answer and not
            // from the load call.
            ASSERT_EQ(SdkTest::LaterServ::Waiting().size(), 1u);
            Engine::Application::Step(0.5f);
            SdkTest::LaterServ::Waiting()[0]->Back();
        }
        Engine::Application::Step(1.0f);
        ASSERT_EQ(Engine::SceneManager::ActiveScene().name(), "load") << "start-up went on";
        const Engine::Text& shown =
            *Engine::GameObject::FindActive("Canvas")->Find("LoadPanel/LoadingText")->GetComponent<Engine::Text>();
        EXPECT_NE(shown.text().find("平台配置错误"), std::string::npos) << shown.text();
        bool named = false;
        // One line has to be an error and name the template as well; the two in separate lines do
        // not count.
        for (const auto& [level, line] : logged)
            named = named || (level == Engine::LogLevel::Error && line.find("Prefab/AgrtForm") != std::string::npos);
        EXPECT_TRUE(named) << "the log names the template:\n" << Lines();
        EXPECT_EQ(Engine::GameObject::FindActive("AgrtForm"), nullptr) << "the broken dialog is gone";
        EXPECT_LT(Engine::Application::Run(400, 0.05f), 400);
        EXPECT_TRUE(Engine::Quit::Requested());
        EXPECT_EQ(Engine::SceneManager::ActiveScene().name(), "load");
        EXPECT_FALSE(Engine::Settings::HasKey(kAgreementKey));
    }
}

} // namespace
