/*
 * Carries the player from the intro to the main scene. Awake waits for the video's end, OnVideoEnd
 * starts the platform layer and its load steps, and ShowLoading animates the text until the scene
 * changes or Fail takes the text over. The started flag admits one start, and the failed flag
 * stops the animation for good.
 */
#include "Scripts/LoadControl.h"

#include <exception>
#include <string>

#include "Engine/ComponentType.h"
#include "Engine/GameObject.h"
#include "Engine/SceneManager.h"
#include "Engine/Text.h"
#include "Engine/VideoPlayer.h"
#include "SDK/ChnlControl.h"
#include "SDK/Plat/PlatGeneric.h"
#include "SDK/SdkError.h"
#include "SDK/SdkManager.h"
#include "Scripts/StartFailure.h"

void LoadControl::Declare(Engine::FieldList& f)
{
    f.Add("LoadingText", &LoadControl::LoadingText);
    f.Add("video", &LoadControl::video);
    f.Add("canvas", &LoadControl::canvas);
}

void LoadControl::Awake()
{
    // Hidden before the video check, because without a video OnVideoEnd runs at once and shows the
    // panel again.
    if (canvas) canvas->SetActive(false);
    if (video) video->loopPointReached.AddListener([this] { OnVideoEnd(); });
    else OnVideoEnd();
}

void LoadControl::OnVideoEnd()
{
    // A looping or replayed intro reaches its end again; the platform starts only once.
    if (started) return;
    started = true;
    if (canvas) canvas->SetActive(true);
    Talvek::SDK::PlatGeneric::CallPerm("");
    try {
        Talvek::SDK::SdkManager& sdk = Talvek::SDK::SdkManager::Instance();
        sdk.Init();
        // Without its registry the main scene would send the player straight back here.
        if (!Talvek::SDK::ChnlControl::Instance) throw Talvek::SDK::SdkError("the platform layer did not start");
        sdk.Load([] { Engine::SceneManager::LoadScene("main"); },
                 [this, alive = AliveToken()](const std::string& reason) {
                     // The answer may come after this object is gone, so the token is tested
                     // before Fail touches any member.
                     if (!alive.expired()) Fail(reason);
                 });
    } catch (const std::exception& ex) {
        Fail(ex.what());
    }
    // Load may already have reported a failure by now; starting the animation then would write
    // over the reason.
    if (!failed) ShowLoading();
}

void LoadControl::Fail(const std::string& reason)
{
    failed = true;
    ShowStartFailure(*this, LoadingText, PlatformFailureTitle, reason);
}

void LoadControl::ShowLoading()
{
    // The failure stays on screen until the program quits.
    if (!LoadingText || failed) return;
    // show_index runs from 0 to 4 and wraps, giving one to five dots on each side: at 2 the text
    // is "...Loading...".
    const std::string dots(static_cast<std::size_t>(show_index + 1), '.');
    LoadingText->SetText(dots + "Loading" + dots);
    show_index = show_index >= 4 ? 0 : show_index + 1;
    Invoke([this] { ShowLoading(); }, 0.4f);
}
