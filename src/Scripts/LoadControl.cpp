#include "Scripts/LoadControl.h"

#include <string>

#include "Engine/ComponentType.h"
#include "Engine/GameObject.h"
#include "Engine/SceneManager.h"
#include "Engine/Text.h"
#include "Engine/VideoPlayer.h"
#include "SDK/Plat/PlatGeneric.h"
#include "SDK/SdkManager.h"

void LoadControl::Declare(Engine::FieldList& f)
{
    f.Add("LoadingText", &LoadControl::LoadingText);
    f.Add("video", &LoadControl::video);
    f.Add("canvas", &LoadControl::canvas);
}

void LoadControl::Awake()
{
    if (canvas) canvas->SetActive(false);
    if (video)
        video->loopPointReached.AddListener([this] { OnVideoEnd(); });
    else
        OnVideoEnd();
}

void LoadControl::OnVideoEnd()
{
    // A looping or replayed intro reaches its end again; the platform starts only once.
    if (started) return;
    started = true;
    if (canvas) canvas->SetActive(true);
    Talvek::SDK::PlatGeneric::CallPerm("");
    Talvek::SDK::SdkManager& sdk = Talvek::SDK::SdkManager::Instance();
    sdk.Init();
    sdk.Load([] { Engine::SceneManager::LoadScene("main"); });
    ShowLoading();
}

void LoadControl::ShowLoading()
{
    if (!LoadingText) return;
    const std::string dots(static_cast<std::size_t>(show_index + 1), '.');
    LoadingText->SetText(dots + "Loading" + dots);
    show_index = show_index >= 4 ? 0 : show_index + 1;
    Invoke([this] { ShowLoading(); }, 0.4f);
}
