/*
 * Works through a list of permissions, driven by the host's answers: Awake registers the callback
 * and fills the list, Start sends the first request, and each answer re-enters RequestExternal.
 * The shrinking list is the only record of progress.
 */
#include "Scripts/PermitControl.h"

#include "SDK/Plat/AdrContext.h"

PermitControl* PermitControl::Instance = nullptr;

void PermitControl::Awake()
{
    Instance = this;
    // The host answers through this object; the token keeps a late answer off a destroyed one.
    Talvek::SDK::AdrContext::Instance().Activity().InitPermissionBack(
        [this, alive = AliveToken()](std::string errCode) {
            if (alive.expired()) return;
            ExternalCall(errCode);
        });
    RequestExternalStorages = {
        "android.permission.REQUEST_INSTALL_PACKAGES",
        "android.permission.INTERNET",
        "android.permission.ACCESS_NETWORK_STATE",
        "android.permission.ACCESS_WIFI_STATE",
        "android.permission.CHANGE_WIFI_STATE",
        "android.permission.WAKE_LOCK",
        "android.permission.GET_TASKS",
        "android.permission.READ_PHONE_STATE",
    };
}

// The scene asks as soon as the loading scene runs.
void PermitControl::Start() { Init(); }

void PermitControl::OnDestroy()
{
    // A later instance may have taken the pointer over; its registration must survive the end of
    // this one.
    if (Instance == this) Instance = nullptr;
}

void PermitControl::Init() { RequestExternal(); }

void PermitControl::ExternalCall(const std::string&) { RequestExternal(); }

void PermitControl::RequestExternal()
{
    auto& host = Talvek::SDK::AdrContext::Instance().Activity();
    while (!RequestExternalStorages.empty()) {
        const std::string name = RequestExternalStorages.back();
        // Taken before the pop, so READ_PHONE_STATE, the last of the 8 names, goes out as 8 and
        // the first name as 1.
        const int number = static_cast<int>(RequestExternalStorages.size());
        // Popped before asking, so a refused permission is not requested again.
        RequestExternalStorages.pop_back();
        if (host.GetIsPermission(name) != 0) {
            host.RequestExternalStorage(name, number);
            return;
        }
    }
}
