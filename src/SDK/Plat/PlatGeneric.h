#pragma once
// The platform layer's calls into the host app around the game: clipboard, installed apps,
// start-up time, chat groups, quitting. On the desktop the engine's stand-in host answers.
#include <chrono>
#include <cstdint>
#include <ratio>
#include <string_view>

namespace Talvek::SDK {

class PlatGeneric {
public:
    PlatGeneric() = delete;

    // Ticks of 100 nanoseconds.
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;

    // The permission request hook; the desktop asks for none.
    static void CallPerm(std::string_view perm);
    static void CopyText(std::string_view text);
    // 1 installed, -1 not installed or the query raised (the host's reason is logged), 0 host not
    // reachable.
    static int CheckApp(std::string_view code);
    static Ticks OpenTime();
    // uid is not passed on: the host joins by key alone.
    static bool JoinQQ(std::string_view key, std::string_view uid);
    // Jumping into another app is not offered; always false.
    static bool JumpApp(std::string_view path);
    static void ExitApp();
};

} // namespace Talvek::SDK
