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
    for (const char* expected : cycle) {
        EXPECT_EQ(text.text(), expected);
        Engine::Application::Step(0.4f);
    }
    EXPECT_EQ(Engine::SceneManager::ActiveScene().name(), "load");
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
    for (const auto& [file, text] : broken) {
        Restart();
        UseCopy();
        Write(file, text);
        Engine::Application::Init("load");
        Engine::Application::Step(0.01f);
        const Engine::Text& shown =
            *Engine::GameObject::FindActive("Canvas")->Find("LoadPanel/LoadingText")->GetComponent<Engine::Text>();
        EXPECT_NE(shown.text().find("平台配置错误"), std::string::npos) << file << " " << text;
        EXPECT_LT(Engine::Application::Run(400, 0.05f), 400) << file;
        EXPECT_TRUE(Engine::Quit::Requested()) << file;
        EXPECT_EQ(Engine::SceneManager::ActiveScene().name(), "load");
    }
}

} // namespace
