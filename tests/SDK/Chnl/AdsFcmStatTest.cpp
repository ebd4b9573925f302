/*
 * Runs the advert, anti-addiction and statistics services against scripted platform SDKs. A test
 * installs a scripted SDK, gives the controller a channel configuration naming the handler, starts
 * the service and then fires the stored listeners by hand, so it decides when and in which order
 * notices arrive. Completions are counted in one shared counter and advert results are collected
 * in order. With no SDK installed the services take their desktop path and answer at once.
 */
#include "../ServHandlerFakes.h"
#include "Engine/Device.h"
#include "Engine/Quit.h"
#include "SDK/Chnl/ServiceStatHandler.h"
#include "SDK/Chnl/StoreFcmHandler.h"
#include "SDK/Chnl/VideoAdsHandler.h"
#include "SDK/Plat/AdsSdk.h"
#include "SDK/Plat/StatSdk.h"
#include "SDK/Plat/StoreSdk.h"
#include "SDK/SdkComponents.h"

namespace {

using Talvek::SDK::AdsSdk;
using Talvek::SDK::AdvertCode;

// An ad SDK whose notices the test delivers.
class ScriptedAds : public AdsSdk {
public:
    // Keeps the listener handed over by a show, so the test can later play out skip, reward and
    // close in the order it wants.
    struct Video : AdsSdk::Video {
        PlayListener play;
        int shows = 0;
        void Show(PlayListener listener) override
        {
            play = std::move(listener);
            ++shows;
        }
    };
    StartNotice start;
    // The two lists grow together: a load's index here is also the index of its listener.
    std::vector<Slot> loads;
    std::vector<LoadListener> listeners;
    void Start(const Config&, StartNotice notice) override { start = std::move(notice); }
    void Load(const Slot& slot, LoadListener listener) override
    {
        loads.push_back(slot);
        listeners.push_back(std::move(listener));
    }
    // Answers the load with the given index by handing its listener a new video, and returns the
    // video so its playing can be scripted. An index with no load throws.
    std::shared_ptr<Video> Deliver(std::size_t load)
    {
        auto video = std::make_shared<Video>();
        listeners.at(load).loaded(video);
        return video;
    }
};

// Remembers the key and the listener; nothing is answered until the test calls the listener.
class ScriptedStore : public Talvek::SDK::StoreSdk {
public:
    std::shared_ptr<Listener> listener;
    std::string key;
    void StartAntiAddiction(const std::string& app_key, bool, std::shared_ptr<Listener> l) override
    {
        key = app_key;
        listener = std::move(l);
    }
};

// Writes each call as one line of text, so a single comparison covers arguments and order.
class ScriptedStat : public Talvek::SDK::StatSdk {
public:
    std::vector<std::string> calls;
    void Start(const std::string& key, const std::string& channel) override
    {
        calls.push_back("start " + key + " " + channel);
    }
    void Event(const std::string& key) override { calls.push_back("event " + key); }
    void Event(const std::string& key, const std::string& value) override
    {
        calls.push_back("event " + key + "=" + value);
    }
    void PageBegin(const std::string& name) override { calls.push_back("begin " + name); }
    void PageEnd(const std::string& name) override { calls.push_back("end " + name); }
};

class AdsFcmStatTest : public SdkTest::SdkTestBase {
protected:
    void SetUp() override
    {
        SdkTestBase::SetUp();
        RegisterSdkComponents();
        Engine::Quit::Clear();
    }
    void TearDown() override
    {
        // The installed SDKs and the quit request are shared by the process, so they are cleared
        // here, or they would leak into the next test.
        AdsSdk::Install(nullptr);
        Talvek::SDK::StoreSdk::Install(nullptr);
        Talvek::SDK::StatSdk::Install(nullptr);
        Engine::Quit::Clear();
        SdkTestBase::TearDown();
    }
    template <typename T>
    T& Install()
    {
        // The reference is taken before ownership moves to the installer. It stays good only while
        // that SDK remains installed; installing another or null ends its use.
        auto sdk = std::make_unique<T>();
        T& ref = *sdk;
        if constexpr (std::is_base_of_v<AdsSdk, T>) AdsSdk::Install(std::move(sdk));
        else if constexpr (std::is_base_of_v<Talvek::SDK::StoreSdk, T>) Talvek::SDK::StoreSdk::Install(std::move(sdk));
        else Talvek::SDK::StatSdk::Install(std::move(sdk));
        return ref;
    }
    // The entries are spliced into the JSON object after the three ids, so they are written as
    // members without outer braces.
    void Channel(const std::string& entries)
    {
        ctrl->Init(Velmora::Base::ParseJson(R"({"plat": 3, "chnl": 10002, "game": 7, )" + entries + "}"));
    }
    std::vector<AdvertCode> codes;
    Talvek::SDK::AdCallback Record()
    {
        return [this](AdvertCode c) { codes.push_back(c); };
    }
    // Shared by every completion of a test, so the expected numbers add up from step to step.
    int done = 0;
};

TEST_F(AdsFcmStatTest, AdsStartOnTheSdkNoticeAndLoadTheConfiguredSlots)
{
    ScriptedAds& sdk = Install<ScriptedAds>();
    Channel(R"("ads": {"hdlr": "VideoAdsHandler", "key": "app", "insert": "slot-i", "reward": ""})");
    ctrl->Init("ads", Count(done));
    EXPECT_EQ(done, 0);
    // Even a failed start completes the service, so start-up is not held up by adverts. The
    // full-screen slot is still loaded.
    sdk.start(false, "offline");
    EXPECT_EQ(done, 1);
    ASSERT_EQ(sdk.loads.size(), 1u); // no rewarded slot configured
    EXPECT_EQ(sdk.loads[0].slot_id, "slot-i");

    // A rewarded check on an empty slot starts a load and answers false; a show while loading
    // answers None at once and starts no second load.
    EXPECT_FALSE(ctrl->CanReward());
    ASSERT_EQ(sdk.loads.size(), 2u);
    // The check asks for a load even though the configured slot id is empty, and passes that empty
    // id on.
    EXPECT_EQ(sdk.loads[1].slot_id, "");
    EXPECT_EQ(sdk.loads[1].user_id, Engine::Device::UniqueIdentifier());
    EXPECT_FALSE(ctrl->ShowReward(Record()));
    // Refusing a show still calls the callback, so the caller gets an answer either way.
    EXPECT_EQ(codes, std::vector<AdvertCode>{AdvertCode::None});
    EXPECT_EQ(sdk.loads.size(), 2u);

    // Full-screen video skipped then closed: Insert, and the next load follows.
    auto insert = sdk.Deliver(0);
    EXPECT_TRUE(ctrl->CanInsert());
    EXPECT_TRUE(ctrl->ShowInsert(Record()));
    // The skip is remembered and the code comes with the close, which also starts the next load,
    // the third.
    insert->play.skip();
    insert->play.closed();
    EXPECT_EQ(codes.back(), AdvertCode::Insert);
    EXPECT_EQ(sdk.loads.size(), 3u);

    // Rewarded video watched to the reward then closed: exactly one code, Reward.
    auto reward = sdk.Deliver(1);
    // Earlier codes are dropped so that the comparison below proves there is exactly one for this
    // show.
    codes.clear();
    EXPECT_TRUE(ctrl->ShowReward(Record()));
    reward->play.reward(true, 0, "");
    reward->play.closed();
    EXPECT_EQ(codes, std::vector<AdvertCode>{AdvertCode::Reward});

    // A load error returns to none; the next check loads again.
    sdk.listeners.back().error("no fill");
    EXPECT_TRUE(Logged(Engine::LogLevel::Error, "no fill"));
    // The controller hands out the service by its general type, so the cast is needed to read the
    // rewarded load; -1 is its state with no load.
    auto* ads = dynamic_cast<Talvek::SDK::VideoAdsHandler*>(ctrl->Get("ads"));
    EXPECT_EQ(ads->reward_load(), -1);
}

TEST_F(AdsFcmStatTest, DesktopAdsCompleteAndAnswerNone)
{
    Channel(R"("ads": {"hdlr": "VideoAdsHandler", "key": "", "insert": "i", "reward": "r"})");
    ctrl->Init("ads", Count(done));
    // No SDK is installed here, so there is no start notice to wait for and starting completes at
    // once.
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(ctrl->CanInsert());
    EXPECT_FALSE(ctrl->ShowReward(Record()));
    EXPECT_EQ(codes, std::vector<AdvertCode>{AdvertCode::None});
}

TEST_F(AdsFcmStatTest, AntiAddictionPassesOnSuccessAndQuitsOnlyOnStoreRefusals)
{
    ScriptedStore& store = Install<ScriptedStore>();
    Channel(R"("fcm": {"hdlr": "StoreFcmHandler", "key": "store-key"})");
    ctrl->Init("fcm", Count(done));
    EXPECT_EQ(done, 1);
    // Starting the service has already counted one. This second completion stays open until the
    // store reports success.
    ctrl->CallFcm(Count(done));
    EXPECT_EQ(store.key, "store-key");
    // These codes neither quit nor complete: the count stays at 1 and the player is left waiting.
    for (int code : {2000, 2006, 1}) store.listener->OnFailed(code, "x");
    EXPECT_FALSE(Engine::Quit::Requested());
    EXPECT_EQ(done, 1);
    // This code asks the application to quit, yet does not complete the call; the count reaches 2
    // only with the success below.
    store.listener->OnFailed(2003, "minor");
    EXPECT_TRUE(Engine::Quit::Requested());
    store.listener->OnSucceed("user");
    EXPECT_EQ(done, 2);

    // The desktop answers success at once.
    Talvek::SDK::StoreSdk::Install(nullptr);
    // The store SDK was destroyed by installing null, so its reference and listener must not be
    // used from here on.
    ctrl->CallFcm(Count(done));
    EXPECT_EQ(done, 3);
}

TEST_F(AdsFcmStatTest, StatisticsForwardEventsAndPages)
{
    ctrl->AppendStat("none"); // no "stat" service: nothing happens
    // The SDK has to be in place before the service starts, since starting is what passes it the
    // key and channel.
    ScriptedStat& stat = Install<ScriptedStat>();
    Channel(R"("stat": {"hdlr": "ServiceStatHandler", "key": "k"})");
    ctrl->Init("stat", Count(done));
    EXPECT_EQ(done, 1);
    ctrl->AppendStat("open");
    // A number is forwarded as its decimal text.
    ctrl->AppendStat("level", 15);
    ctrl->AppendStat("name", "甲");
    ctrl->OpenPanel("Budget");
    ctrl->ClosePanel("Budget");
    // The start line comes first and carries the channel id 10002 from the configuration as text.
    // The call made before the service existed left no line.
    EXPECT_EQ(stat.calls, (std::vector<std::string>{"start k 10002", "event open", "event level=15", "event name=甲",
                                                    "begin Budget", "end Budget"}));
}

} // namespace
