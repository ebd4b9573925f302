// Plays the shipped game headless with the scripted principals and prints one row per school
// year and a summary per run. With --check it exits non-zero when a balance target fails.
//   BalanceRun [--years N] [--seeds M] [--principal sensible|careless|passive] [--tuition K]
//              [--quiet] [--trace] [--check]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BalanceGame.h"

namespace {

// Counts in units of 10,000 and cuts the rest off towards zero: 123,456 gives 12万 and -5,000 gives
// 0万.
std::string Wan(std::int64_t money) { return std::to_string(money / 10'000) + "万"; }

void PrintRow(const Balance::YearRow& r)
{
    // The columns must keep the order of the heading printed in main. Widths given to strings
    // count bytes, so in UTF-8 the sign 万 uses up three of the ten.
    std::printf(
        "%4d %10s %10s %3d %7d %5d %4d  %3d/%3d/%3d/%3d/%3d %3d %2d/%-2d %s %3d/%-3d %5d  %d/%d/%d/%d/%d/%d %d\n",
        r.year, Wan(r.money).c_str(), Wan(r.lowest).c_str(), r.level, r.prestige, r.students, r.teachers, r.admitted[0],
        r.admitted[1], r.admitted[2], r.admitted[3], r.admitted[4], r.loans, r.ups, r.downs,
        r.bankrupt ? "BANKRUPT" : "-       ", r.fresh, r.popups, r.short_bills, r.parts[0], r.parts[1], r.parts[2],
        r.parts[3], r.parts[4], r.parts[5], r.repute);
}

// Year fields use 0 for never, which works because rows are numbered from 1. money is that of the
// last row.
struct Summary {
    int first6 = 0; // the first year at level 6, 0 when never
    int first5 = 0;
    int maxLevel = 0;
    int downs = 0;
    int bankruptYear = 0;
    int emptyYears = 0; // years with nothing new to read
    std::int64_t money = 0;
    std::int64_t money10 = 0; // at the end of year 10
};

// Expects rows in year order: the first match fixes first5 and first6, while later rows overwrite
// money. A school that jumps from level 4 to 6 gets the same year in both.
Summary Summarise(const std::vector<Balance::YearRow>& rows)
{
    Summary s;
    for (const auto& r : rows) {
        if (r.level >= 6 && !s.first6) s.first6 = r.year;
        if (r.level >= 5 && !s.first5) s.first5 = r.year;
        s.maxLevel = std::max(s.maxLevel, r.level);
        s.downs += r.downs;
        if (r.fresh == 0) ++s.emptyYears;
        if (r.bankrupt) s.bankruptYear = r.year;
        s.money = r.money;
        // Stays 0 when the run has no tenth row.
        if (r.year == 10) s.money10 = r.money;
    }
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    int years = 30, seeds = 5, tuition = 1;
    bool check = false, quiet = false, trace = false;
    std::vector<Balance::Principal> principals = {Balance::Principal::Sensible, Balance::Principal::Careless,
                                                  Balance::Principal::Passive};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An empty string stands in when a flag comes last, so argv is not read past its end.
        const char* next = i + 1 < argc ? argv[i + 1] : "";
        // The extra ++i steps over the value, which would otherwise be taken for an unknown
        // argument.
        if (arg == "--years") years = std::atoi(next), ++i;
        else if (arg == "--seeds") seeds = std::atoi(next), ++i;
        else if (arg == "--tuition") tuition = std::atoi(next), ++i;
        else if (arg == "--check") check = true;
        else if (arg == "--quiet") quiet = true;
        else if (arg == "--trace") trace = true;
        else if (arg == "--principal") {
            const std::string name = next;
            ++i;
            // Replaces the default of all three, so when the flag is repeated only the last one
            // counts.
            principals.clear();
            for (auto p : {Balance::Principal::Sensible, Balance::Principal::Careless, Balance::Principal::Passive})
                if (name == Balance::Name(p)) principals.push_back(p);
        } else {
            std::fprintf(stderr, "unknown argument %s\n", arg.c_str());
            return 2;
        }
    }
    int failures = 0;
    // Records a missed target and lets the run go on, so one call reports the misses of all
    // principals and seeds.
    const auto fail = [&](const char* who, int seed, const char* what) {
        std::printf("FAIL %s seed %d: %s\n", who, seed, what);
        ++failures;
    };
    for (auto principal : principals) {
        for (int seed = 1; seed <= seeds; ++seed) {
            Balance::Options options;
            options.principal = principal;
            options.seed = seed;
            options.years = years;
            options.tuition = tuition;
            options.trace = trace;
            // Each combination of principal and seed is a separate game; only the configuration
            // loaded by Play is shared between them.
            const auto rows = Balance::Play(options);
            const Summary s = Summarise(rows);
            const char* who = Balance::Name(principal);
            if (!quiet) {
                std::printf("\n%s, seed %d, tuition option %d\n", who, seed, tuition);
                std::printf("year      money     lowest lvl prestige studs tchr  专科/二本/一本/重点/名校 loan up/dn "
                            "bankrupt new/popups short  prestige 师资/高考/硬件/竞赛/校友/声誉 repute\n");
                for (const auto& r : rows) PrintRow(r);
            }
            std::printf("SUMMARY %s seed %d tuition %d: level6 %d level5 %d max %d downs %d bankrupt %d "
                        "empty-years %d money y10 %s money %s\n",
                        who, seed, tuition, s.first6, s.first5, s.maxLevel, s.downs, s.bankruptYear, s.emptyYears,
                        Wan(s.money10).c_str(), Wan(s.money).c_str());
            if (!check) continue;
            // A game that stopped moving (a popup the principal cannot answer) ends its run early.
            if (!s.bankruptYear && static_cast<int>(rows.size()) < years)
                fail(who, seed, "stopped before the last year");
            // A target with a deadline is tested only when enough years were asked for: a run of
            // 10 years cannot show whether level 5 comes by year 22. The limits that hold at any
            // length, such as no bankruptcy for the sensible principal, are tested every time.
            switch (principal) {
            case Balance::Principal::Sensible:
                if (s.bankruptYear) fail(who, seed, "went bankrupt");
                if (years >= 22 && (!s.first5 || s.first5 > 22)) fail(who, seed, "not at level 5 by year 22");
                break;
            case Balance::Principal::Careless:
                // Here survival is the failure: reckless spending has to ruin the school by year
                // 15.
                if (years >= 15 && (!s.bankruptYear || s.bankruptYear > 15)) fail(who, seed, "not bankrupt by year 15");
                break;
            case Balance::Principal::Passive:
                // The growth test below stays in whole numbers: 1,000,000 at the end of year 10
                // allows up to 1,050,000 at the end of the run. It needs more than ten years,
                // since in a ten-year run both figures come from the same row.
                if (s.maxLevel > 2) fail(who, seed, "passed level 2");
                // A school that does nothing settles: from year 10 on its money gains at most 5 %.
                if (years > 10 && s.money * 100 > s.money10 * 105) fail(who, seed, "money still growing after year 10");
                break;
            }
        }
    }
    // Without --check no target is tested, so a completed run returns 0. Bad arguments return 2
    // and stay distinct from missed targets.
    return failures == 0 ? 0 : 1;
}
