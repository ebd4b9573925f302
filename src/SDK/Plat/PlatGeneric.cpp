/*
 * Forwards the game's requests to the current host or the engine, and answers by itself where the
 * desktop has nothing to offer.
 */
#include "SDK/Plat/PlatGeneric.h"

#include <exception>
#include <string>

#include "Engine/HostBridge.h"
#include "Engine/Quit.h"
#include "SDK/Plat/AdrContext.h"
#include "SDK/Tool/LogTool.h"

namespace Talvek::SDK {

void PlatGeneric::CallPerm(std::string_view) {}

void PlatGeneric::CopyText(std::string_view text) { AdrContext::Instance().Activity().CopyTextToClipboard(text); }

// Tells "not installed" (-1) from "could not ask" (0), so a caller must compare with 1: as a plain
// condition, -1 would count as true.
int PlatGeneric::CheckApp(std::string_view code)
{
    try {
        const Engine::PackageAnswer answer = Engine::HostBridge::Current().GetPackageInfo(code);
        switch (answer.state) {
        case Engine::PackageState::Installed: return 1;
        case Engine::PackageState::Missing: LogTool::Error(answer.message); return -1;
        case Engine::PackageState::Unreachable: return 0;
        }
    } catch (const std::exception& ex) {
        // A host that raises on the query is answering "not installed".
        LogTool::Error(ex.what());
        return -1;
    }
    // Reached when the state is none of the three cases; it then counts as unreachable.
    return 0;
}

// One second is 10,000,000 of these ticks.
PlatGeneric::Ticks PlatGeneric::OpenTime() { return Ticks(AdrContext::Instance().Activity().GetStartUpTime()); }

bool PlatGeneric::JoinQQ(std::string_view key, std::string_view)
{
    return AdrContext::Instance().Activity().JoinQQGroup(key);
}

bool PlatGeneric::JumpApp(std::string_view) { return false; }

void PlatGeneric::ExitApp() { Engine::Quit::Request(); }

} // namespace Talvek::SDK
