#include "Engine/Application.h"
#include "Engine/Device.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Engine/TestDriver.h"
#include "Engine/VideoPlayer.h"
#include "NetServiceFixture.h"
#include "SDK/SdkManager.h"
#include "Scripts/Base/Base64.h"
#include "Scripts/GameComponents.h"

namespace {

using Talvek::SDK::ChnlControl;
using Talvek::SDK::SdkManager;

// The shipped flow and channel, every service present, against a local service host.
class ShippedFlowTest : public SdkTest::NetServiceTest {
protected:
    void SetUp() override
    {
        NetServiceTest::SetUp();
        Engine::GameObject::DestroyImmediate(sdk); // the layer makes its own "SDK" object
        Reply("/talvek/pos.php", R"({"ip": "127.0.0.1", "city": "杭州", "region": "浙江", "country": "CN"})");
        Reply("/talvek/ctrl.json",
              R"({"data": {"pay_flag": 0, "ads_flag": 1, "shr_flag": 0, "save_url": "", "rank_url": ""}})");
        Reply("/talvek/upd.json", R"({"data": {"min_ver": "0.0.1", "max_ver": ")" + Engine::Device::AppVersion() +
                                      R"(", "upd_url": "https://dl.test"}})");
        Reply("/talvek/link.json", R"({"data": []})");
        Reply("/talvek/rec.json", R"({"data": []})");
    }
    int loaded = 0, worked = 0;
    Engine::TestDriver driver;
};

TEST_F(ShippedFlowTest, StartUpRunsEveryServiceToTheEnd)
{
    SdkManager::Instance().Init();
    SdkManager::Instance().Load(Count(loaded));
    RunUntil([] { return Engine::GameObject::FindActive("AgrtForm") != nullptr; });
    ASSERT_TRUE(driver.Click("AgrtForm/Dialog/Agree")) << driver.refusal();
    RunUntil([&] { return loaded > 0; });
    ASSERT_EQ(loaded, 1);
    ChnlControl* chnl = ChnlControl::Instance;
    EXPECT_TRUE(chnl->CanAds());
    EXPECT_EQ(chnl->City(), "杭州");
    EXPECT_EQ(chnl->UserID(), Engine::Device::UniqueIdentifier());

    SdkManager::Instance().Work(Count(worked));
    RunUntil([&] { return worked > 0; });
    EXPECT_EQ(worked, 1);
    for (const char* name : {"pos", "login", "ctrl", "agrt", "pbz", "ads", "fcm", "stat", "upd", "link", "rec", "frm"})
        EXPECT_NE(chnl->Get(name), nullptr) << name;
    // Every fetch went to the local host; the word list is not served there and fails softly.
    EXPECT_EQ(Requests("/talvek/"), 5);
    EXPECT_TRUE(Logged(Engine::LogLevel::Error, "Server Data Load Fail: HTTP 404"));
}

// The game's own start: the loading scene runs the flow above, then the main scene shows the title.
TEST_F(ShippedFlowTest, TheLoadSceneReachesTheTitleWithEveryServiceOnTheLocalHost)
{
    Reply("/qudao/kuaibao/words.json", R"({"data":")" + Velmora::Base::EncodeBase64("赌博|诈骗") + R"("})");
    RegisterGameComponents();
    Engine::Application::Init("load");
    if (auto* canvas = Engine::GameObject::FindActive("Canvas"))
        if (auto* video = canvas->Find("Video")) video->GetComponent<Engine::VideoPlayer>()->loopPointReached.Invoke();
    RunUntil([] { return Engine::GameObject::FindActive("AgrtForm") != nullptr; });
    ASSERT_TRUE(driver.Click("AgrtForm/Dialog/Agree")) << driver.refusal();
    RunUntil([] { return Engine::SceneManager::ActiveScene().name() == "main"; });
    ASSERT_EQ(Engine::SceneManager::ActiveScene().name(), "main");
    // The main scene starts the work part of the flow: updates, links and recommendations.
    RunUntil([&] { return Requests("/talvek/") >= 5 && Engine::Http::Pending() == 0; });
    Engine::Application::Run(3, 1.0f / 30);
    const Engine::GameObject* title = Engine::GameObject::FindActive("Canvas/StartPanel");
    EXPECT_TRUE(title && title->activeInHierarchy()) << "the title is shown";
    EXPECT_EQ(Requests("/talvek/"), 5);
    EXPECT_GE(Requests("/qudao/kuaibao/words.json"), 1);
    for (const auto& [level, line] : logged)
        if (level == Engine::LogLevel::Error) ADD_FAILURE() << "error logged: " << line;
}

} // namespace
