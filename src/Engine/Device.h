#pragma once
// Queries about the device and the build: identity, version, region and clocks.
#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

namespace Engine::Device {

using Clock = std::chrono::system_clock;

// A stable identifier of this installation: 32 lower-case hexadecimal digits, drawn once at
// random (not from the game's seeded source) and kept in the settings store. Random rather than
// the machine id, so that nothing the game sends can be linked to the machine elsewhere.
std::string UniqueIdentifier();
// The application's version, "major.minor.patch".
std::string AppVersion();
// The application's package name.
std::string PackageName();
// Two-letter region of the user's locale (LC_ALL, then LC_MESSAGES, then LANG: "zh_CN.UTF-8"
// gives "CN"); empty when the locale names no region.
std::string RegionCode();

// The device's model name as the system reports it (on a desktop the machine's product name,
// "ThinkPad X1 Carbon"); "" when it is unknown. Tests replace the source; an empty function
// restores the system's.
std::string Model();
void SetModelSource(std::function<std::string()> source);

// The current time; tests replace the clock, an empty function restores the system clock.
Clock::time_point Now();
void SetClock(std::function<Clock::time_point()> clock);
// Broken-down UTC and local time of Now().
std::tm UtcTime();
std::tm LocalTime();
// Offset of the local time zone from UTC at Now(), daylight saving included, in seconds. The
// zone is read afresh on each call, so a changed TZ applies at once.
std::int32_t LocalOffsetSeconds();

} // namespace Engine::Device
