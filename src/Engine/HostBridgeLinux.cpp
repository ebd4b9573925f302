#include "Engine/HostBridgeLinux.h"

#include "Engine/Device.h"
#include "Engine/Log.h"

#include <chrono>
#include <exception>

namespace Engine {
namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

std::int64_t NowTicks()
{
    return std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Taken while the program loads, before any scene runs.
const std::int64_t startedTicks = NowTicks();

} // namespace

void LinuxHost::InitPermissionBack(PermissionAnswer answer) { answer_ = std::move(answer); }

int LinuxHost::GetIsPermission(std::string_view) { return 0; }

void LinuxHost::RequestExternalStorage(std::string_view permission, int)
{
    // Nothing to ask on the desktop: grant at once, answering from the next Poll as a phone would.
    Log(LogLevel::Norm, "permission granted by the desktop host: " + std::string(permission));
    RunOnUiThread([this] {
        if (answer_) answer_("0");
    });
}

void LinuxHost::CopyTextToClipboard(std::string_view text) { clipboard_ = text; }

std::string LinuxHost::ClipboardText() const { return clipboard_; }

std::int64_t LinuxHost::GetStartUpTime() { return startedTicks; }

bool LinuxHost::JoinQQGroup(std::string_view key)
{
    Log(LogLevel::Warn, "no chat app on this desktop to join group " + std::string(key));
    return false;
}

PackageAnswer LinuxHost::GetPackageInfo(std::string_view packageId)
{
    if (packageId == Device::PackageName()) return {PackageState::Installed, {}};
    return {PackageState::Missing, "package not installed: " + std::string(packageId)};
}

void LinuxHost::RunOnUiThread(std::function<void()> work)
{
    const std::lock_guard lock(queueLock_);
    queue_.push_back(std::move(work));
}

void LinuxHost::Poll()
{
    std::vector<std::function<void()>> batch;
    {
        const std::lock_guard lock(queueLock_);
        batch.swap(queue_);
    }
    // Work queued while these run waits for the next Poll, so one frame cannot loop forever.
    for (auto& work : batch) {
        try {
            work();
        } catch (const std::exception& e) {
            Log(LogLevel::Error, std::string("UI-thread work failed: ") + e.what());
        } catch (...) {
            Log(LogLevel::Error, "UI-thread work failed");
        }
    }
}

} // namespace Engine
