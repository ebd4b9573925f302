#pragma once
// The advertising SDK as the ads service sees it: a start with a notice, loads of full-screen
// and rewarded videos by slot, and play notices of a shown video. Every notice must reach the
// layer on the main thread (a phone build asks its SDK for that). On the desktop no ad network
// exists: the stand-in reports a failed start and fails every load, so every show request of
// the game answers AdvertCode::None. Tests install a scripted SDK.
#include <functional>
#include <memory>
#include <string>

namespace Talvek::SDK {

class AdsSdk {
public:
    enum class Kind { Insert, Reward };

    struct Config {
        std::string app_id;
        std::string app_name;
    };
    // A load request; the reward fields only for Kind::Reward.
    struct Slot {
        Kind kind = Kind::Insert;
        std::string slot_id;
        std::string user_id;
        std::string reward_name;
        int reward_amount = 0;
        std::string media_extra;
        std::string scenario_id;
    };
    struct PlayListener {
        std::function<void(const std::string& revenue)> shown;
        std::function<void()> bar_click;
        std::function<void()> complete;
        std::function<void()> skip;
        std::function<void(const std::string& message)> video_error;
        std::function<void()> closed;
        std::function<void(bool valid, int type, const std::string& extra)> reward;
    };
    class Video {
    public:
        virtual ~Video() = default;
        virtual void Show(PlayListener listener) = 0;
    };
    struct LoadListener {
        std::function<void(const std::string& message)> error;
        std::function<void(std::shared_ptr<Video>)> loaded;
        std::function<void()> cached;
    };
    using StartNotice = std::function<void(bool success, const std::string& message)>;

    virtual ~AdsSdk() = default;
    virtual void Start(const Config& config, StartNotice notice) = 0;
    virtual void Load(const Slot& slot, LoadListener listener) = 0;

    static AdsSdk& Current();
    // Replaces the SDK; null restores the desktop stand-in.
    static void Install(std::unique_ptr<AdsSdk> sdk);
};

} // namespace Talvek::SDK
