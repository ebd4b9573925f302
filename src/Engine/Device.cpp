/*
 * Answers questions about the installation, the build, the locale and the time. The time functions
 * all go through Now, so a clock installed with SetClock governs UtcTime, LocalTime and the zone
 * offset together. The identifier is created on first request and read back from Settings
 * afterwards.
 */
#include "Engine/Device.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string_view>
#include <utility>

#include "Engine/Settings.h"

namespace Engine::Device {
namespace {

std::function<Clock::time_point()>& ClockRef()
{
    static std::function<Clock::time_point()> clock;
    return clock;
}

// Gives "AT" for "de_at@euro", and nothing for "C" (no underscore), "es_419" (three characters) or
// "en_US_POSIX" (the part after the first underscore is too long).
std::string RegionOfLocale(std::string_view name)
{
    const std::size_t underscore = name.find('_');
    if (underscore == std::string_view::npos) return {};
    std::string_view region = name.substr(underscore + 1);
    region = region.substr(0, region.find_first_of(".@"));
    if (region.size() != 2) return {};
    std::string code;
    for (char c : region) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c < 'A' || c > 'Z') return {};
        code += c;
    }
    return code;
}

constexpr std::string_view identKey = "Engine.DeviceIdent";

std::string NewIdentifier()
{
    std::random_device device;
    std::string out;
    for (int i = 0; i < 4; ++i) {
        // Eight digits and the terminator. Zero padding keeps each part at full width, so four
        // parts give exactly 32 characters.
        char part[9];
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(device()));
        out += part;
    }
    return out;
}

std::time_t NowSeconds() { return Clock::to_time_t(Now()); }

} // namespace

std::string UniqueIdentifier()
{
    std::string ident = Settings::GetString(identKey);
    if (ident.empty()) {
        ident = NewIdentifier();
        Settings::SetString(identKey, ident);
        // A failed save is logged by the store; the identifier still serves this run.
        Settings::Save();
    }
    return ident;
}

std::string AppVersion()
{
#ifdef VELMORA_VERSION
    return VELMORA_VERSION;
#else
    return "0.1.0";
#endif
}

std::string PackageName() { return "com.velmora.school"; }

std::string RegionCode()
{
    // The first non-empty variable decides, as in POSIX locale selection.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        // A variable that is set but names no region still ends the search: LC_ALL=C with
        // LANG=fr_FR gives an empty code, not "FR".
        if (value && *value) return RegionOfLocale(value);
    }
    return {};
}

Clock::time_point Now()
{
    const auto& clock = ClockRef();
    return clock ? clock() : Clock::now();
}

void SetClock(std::function<Clock::time_point()> clock) { ClockRef() = std::move(clock); }

std::tm UtcTime()
{
    const std::time_t t = NowSeconds();
    std::tm out{};
    gmtime_r(&t, &out);
    return out;
}

std::tm LocalTime()
{
    // localtime_r is not required to re-read TZ, so without this call a changed zone could be
    // missed.
    tzset();
    const std::time_t t = NowSeconds();
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

// Positive east of Greenwich: 3600 for a zone one hour ahead of UTC.
std::int32_t LocalOffsetSeconds() { return static_cast<std::int32_t>(LocalTime().tm_gmtoff); }

} // namespace Engine::Device
