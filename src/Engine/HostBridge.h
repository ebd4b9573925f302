#pragma once
// The app around the game. On a phone the host activity answers these calls by method name; on
// the desktop a stand-in does (HostBridgeLinux.h). The game reaches the host only through
// HostBridge::Current(), so tests can install a scripted host.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

enum class PackageState { Unreachable, Installed, Missing };

// The answer to a package query; message carries the host's reason for Missing.
struct PackageAnswer {
    PackageState state = PackageState::Unreachable;
    std::string message;
};

class HostBridge {
public:
    // The host's answer after a permission request, with its error code.
    using PermissionAnswer = std::function<void(std::string errCode)>;

    virtual ~HostBridge() = default;

    // Runtime permissions: where the host sends its answers, whether a permission still has to be
    // asked for (non-zero), and the request itself (number: the requests still to come, this one
    // included). Answers arrive from Poll(), never inside the request.
    virtual void InitPermissionBack(PermissionAnswer answer) = 0;
    virtual int GetIsPermission(std::string_view permission) = 0;
    virtual void RequestExternalStorage(std::string_view permission, int number) = 0;

    virtual void CopyTextToClipboard(std::string_view text) = 0;
    // The moment the app started, in ticks of 100 nanoseconds since 1970-01-01 UTC.
    virtual std::int64_t GetStartUpTime() = 0;
    // True when the player was sent to the chat group of key.
    virtual bool JoinQQGroup(std::string_view key) = 0;
    virtual PackageAnswer GetPackageInfo(std::string_view packageId) = 0;
    // Queues work for the UI thread; it runs from Poll().
    virtual void RunOnUiThread(std::function<void()> work) = 0;

    // Runs the host's deferred answers and queued work; the frame loop calls it once per frame.
    virtual void Poll() = 0;

    static HostBridge& Current();
    // Replaces the host; null restores the desktop stand-in.
    static void Install(std::unique_ptr<HostBridge> host);
};

} // namespace Engine
