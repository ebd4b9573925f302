/*
 * Runs both kinds of video through the same Load, Show and Closed, each kind carrying its own
 * state and loaded video. Init starts the SDK, and its start notice begins the first loads and
 * completes the service. From then on a kind goes from loading to ready, is shown, and is loaded
 * again once closed. SDK callbacks that touch the component test a weak token first, since they
 * may arrive after it is gone.
 */
#include "SDK/Chnl/VideoAdsHandler.h"

#include "Engine/Device.h"
#include "SDK/Tool/LogTool.h"

namespace Talvek::SDK {
namespace {

std::weak_ptr<const void> Token(const Engine::Component& c) { return c.AliveToken(); }

} // namespace

void VideoAdsHandler::Init(const Velmora::Base::Table& args)
{
    insert.state = -1;
    reward.state = -1;
    // Set before InitSDK, so that Notice has a thread to compare with even if the SDK answers from
    // within Start.
    MainThread = std::this_thread::get_id();
    key = Arg(args, "key");
    insert_id = Arg(args, "insert");
    reward_id = Arg(args, "reward");
    InitSDK();
}

void VideoAdsHandler::InitSDK()
{
    // The SDK's settings beyond the app id (mediation, privacy, user segment) belong to a phone
    // build's SDK configuration; the desktop has none to pass.
    auto alive = Token(*this);
    AdsSdk::Current().Start({key, "velmora"}, [this, alive](bool success, const std::string& message) {
        if (!alive.expired()) SdkInitCallback(success, message);
    });
}

void VideoAdsHandler::SdkInitCallback(bool success, const std::string& message)
{
    Notice("start");
    LogTool::Norm("[VideoAdsHandler] sdk start: " + std::string(success ? "True" : "False") + " " + message);
    // A kind without a slot id is not loaded at start. The loads are only begun here; Back does
    // not wait for a video.
    if (!insert_id.empty()) Load(insert);
    if (!reward_id.empty()) Load(reward);
    Back();
}

void VideoAdsHandler::Notice(const std::string& what) const
{
    if (std::this_thread::get_id() != MainThread)
        LogTool::Warn("[VideoAdsHandler] notice off the main thread: " + what);
}

bool VideoAdsHandler::CanInsert() { return Can(insert); }
bool VideoAdsHandler::CanReward() { return Can(reward); }
bool VideoAdsHandler::ShowInsert(AdCallback call) { return Show(insert, std::move(call)); }
bool VideoAdsHandler::ShowReward(AdCallback call) { return Show(reward, std::move(call)); }

bool VideoAdsHandler::Can(Kind& kind)
{
    // Asking doubles as the retry: a failed load leaves -1, so the next question starts another.
    // State 0 starts nothing, which keeps repeated questions from piling up loads.
    if (kind.state == -1) Load(kind);
    return kind.state == 1;
}

void VideoAdsHandler::Load(Kind& kind)
{
    // The old video is dropped and the state set before the request goes out, so a listener called
    // from within the SDK's Load has the last word.
    kind.video.reset();
    kind.state = 0;
    AdsSdk::Slot slot;
    slot.kind = kind.kind;
    if (kind.kind == AdsSdk::Kind::Insert) {
        slot.slot_id = insert_id;
        slot.scenario_id = "ScenarioId";
    } else {
        slot.slot_id = reward_id;
        // The installation's random id, never a hardware one.
        slot.user_id = Engine::Device::UniqueIdentifier();
        slot.reward_name = "金币";
        slot.reward_amount = 1;
        slot.media_extra = "media_extra";
        slot.scenario_id = "reward-m-scenarioId";
    }
    auto alive = Token(*this);
    AdsSdk::LoadListener listener;
    // kind refers to a member of this object, so the token has to be tested before kind is
    // touched.
    listener.error = [this, alive, &kind](const std::string& message) {
        if (alive.expired()) return;
        Notice("load error");
        LogTool::Error("[VideoAdsHandler] load failed: " + message);
        kind.state = -1;
    };
    listener.loaded = [this, alive, &kind](std::shared_ptr<AdsSdk::Video> video) {
        if (alive.expired()) return;
        Notice("loaded");
        kind.video = std::move(video);
        // A null video counts as a failed load, and the next question or show request tries again.
        kind.state = kind.video ? 1 : -1;
    };
    listener.cached = [] { LogTool::Norm("[VideoAdsHandler] video cached"); };
    AdsSdk::Current().Load(slot, std::move(listener));
}

bool VideoAdsHandler::Show(Kind& kind, AdCallback call)
{
    // Stored before the readiness test, because a refusal is also reported through DoShowback.
    ad_call = std::move(call);
    if (kind.state != 1 || !kind.video) {
        // Only an idle kind starts a load; one still loading is left alone. Either way this
        // request ends with None and false.
        if (kind.state == -1) Load(kind);
        DoShowback(AdvertCode::None);
        return false;
    }
    auto alive = Token(*this);
    AdsSdk::PlayListener listener;
    listener.shown = [](const std::string& revenue) { LogTool::Norm("[VideoAdsHandler] shown " + revenue); };
    listener.bar_click = [] { LogTool::Norm("[VideoAdsHandler] bar clicked"); };
    listener.complete = [] { LogTool::Norm("[VideoAdsHandler] completed"); };
    listener.skip = [] { LogTool::Norm("[VideoAdsHandler] skipped"); };
    listener.video_error = [](const std::string& message) {
        LogTool::Error("[VideoAdsHandler] video error: " + message);
    };
    listener.closed = [this, alive, &kind] {
        if (!alive.expired()) Closed(kind);
    };
    listener.reward = [this, alive](bool valid, int type, const std::string& extra) {
        if (alive.expired()) return;
        LogTool::Norm("[VideoAdsHandler] reward " + std::string(valid ? "True" : "False") + " " + std::to_string(type) +
                      " " + extra);
        DoShowback(AdvertCode::Reward);
    };
    // This local owner keeps the video alive through its own Show, even if closed is called from
    // inside it and Load resets kind.video.
    std::shared_ptr<AdsSdk::Video> video = kind.video;
    video->Show(std::move(listener));
    return true;
}

void VideoAdsHandler::Closed(Kind& kind)
{
    Notice("closed");
    kind.state = -1;
    // Closing a full-screen video is its success. Closing a rewarded one earns nothing by itself
    // and reports None; Reward comes from the reward listener.
    DoShowback(kind.kind == AdsSdk::Kind::Insert ? AdvertCode::Insert : AdvertCode::None);
    Load(kind);
}

} // namespace Talvek::SDK
