#pragma once
// One game played headless through the real popups and screens by a scripted principal, from
// the opening guide for a number of school years, with one row of figures per school year
// (1 July to 30 June).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Balance {

enum class Principal {
    // Staffs to cover, builds ahead, plans enrolment near capacity, pays the bills, funds what it
    // can afford and borrows only when the bill asks.
    Sensible,
    // Always the paying choice, the biggest campaign, every building and channel, no planning.
    Careless,
    // Only the free choices.
    Passive,
};

const char* Name(Principal principal);

struct YearRow {
    std::int32_t year = 0;
    std::int64_t money = 0;
    std::int64_t lowest = 0;
    std::int32_t level = 0;
    std::int32_t prestige = 0;
    // Prestige by kind: teachers, national examination, hardware, contests, notables, repute band.
    std::int32_t parts[6] = {};
    std::int32_t repute = 0;
    // The most students on the roll during the year.
    std::int32_t students = 0;
    std::int32_t teachers = 0;
    // The year's national examination: admitted per admission level 2..6 (专科 .. 顶尖名校).
    std::int32_t admitted[5] = {};
    std::int32_t loans = 0;
    std::int32_t ups = 0;
    std::int32_t downs = 0;
    bool bankrupt = false;
    // Popups whose text (figures aside) the player had not seen before.
    std::int32_t fresh = 0;
    std::int32_t popups = 0;
    // Bills that the cash did not cover, so that the bill offered a loan (or the end).
    std::int32_t short_bills = 0;
};

struct Options {
    Principal principal = Principal::Sensible;
    std::int32_t seed = 1;
    std::int32_t years = 30;
    // The tuition option (0 = the cheapest) the sensible principal charges.
    std::int32_t tuition = 1;
    // Each popup's date, name and the money before it is answered, on stderr.
    bool trace = false;
    // For a benchmark: called after the engine is reset, before the stage is built (to add the
    // main scene's game root), and in place of each frame's step of 1/30 s.
    std::function<void()> prepare;
    std::function<void()> step;
};

// The rows of the years played; a bankrupt school's last row has bankrupt set.
std::vector<YearRow> Play(const Options& options);

} // namespace Balance
