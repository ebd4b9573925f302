#pragma once
// The desktop stand-in for the phone's host app. The desktop asks for no runtime permissions; the
// clipboard is kept in the process (the headless runtime has no window system to hand it to);
// there is no chat app to join; the only package installed is the game itself.
#include "Engine/HostBridge.h"

#include <mutex>
#include <vector>

namespace Engine {

class LinuxHost final : public HostBridge {
public:
    void InitPermissionBack(PermissionAnswer answer) override;
    int GetIsPermission(std::string_view permission) override;
    void RequestExternalStorage(std::string_view permission, int number) override;
    void CopyTextToClipboard(std::string_view text) override;
    std::int64_t GetStartUpTime() override;
    bool JoinQQGroup(std::string_view key) override;
    PackageAnswer GetPackageInfo(std::string_view packageId) override;
    void RunOnUiThread(std::function<void()> work) override;
    void Poll() override;

    // What CopyTextToClipboard last placed on the clipboard.
    std::string ClipboardText() const;

private:
    PermissionAnswer answer_;
    std::string clipboard_;
    mutable std::mutex queueLock_;
    std::vector<std::function<void()>> queue_;
};

} // namespace Engine
