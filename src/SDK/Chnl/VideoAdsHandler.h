#pragma once
// The built-in ads service ("ads"): at most one loaded video of each kind (full-screen and
// rewarded), the next load started as soon as one has been shown, and each show request's
// outcome reported once. It completes when the ad SDK reports its start, successful or not.
#include <memory>
#include <thread>

#include "SDK/Base/AdsHandler.h"
#include "SDK/Plat/AdsSdk.h"

namespace Talvek::SDK {

class VideoAdsHandler : public AdsHandler {
public:
    void Init(const Velmora::Base::Table& args) override;
    bool CanInsert() override;
    bool CanReward() override;
    bool ShowInsert(AdCallback call) override;
    bool ShowReward(AdCallback call) override;
    virtual void InitSDK();

    // -1 none (idle or failed), 0 loading, 1 ready.
    int insert_load() const { return insert.state; }
    int reward_load() const { return reward.state; }

private:
    struct Kind {
        AdsSdk::Kind kind;
        int state = -1;
        std::shared_ptr<AdsSdk::Video> video;
    };

    void SdkInitCallback(bool success, const std::string& message);
    bool Can(Kind& kind);
    bool Show(Kind& kind, AdCallback call);
    void Load(Kind& kind);
    void Closed(Kind& kind);
    // Notes whether an SDK notice arrived on the thread that started the service.
    void Notice(const std::string& what) const;

    Kind insert{AdsSdk::Kind::Insert, -1, nullptr};
    Kind reward{AdsSdk::Kind::Reward, -1, nullptr};
    std::thread::id MainThread;
};

} // namespace Talvek::SDK
