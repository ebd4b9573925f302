#pragma once
// The four amounts a monthly bill is made of, at today's figures: wages, upkeep, the living cost
// of the month billed and this month's loan instalment. The bill popup and the expense sheet
// both read them here, so the sheet's total is always the bill's.
#include <algorithm>
#include <cstdint>

namespace Velmora::Base {
class ITimeManager;
}
namespace Velmora::Data {
class SchoolInfo;
}

namespace Velmora::Command {

struct MonthBill {
    std::int64_t wages = 0;
    std::int64_t upkeep = 0;
    std::int64_t living = 0;
    std::int64_t loan = 0;

    // month is the month billed (1 to 12).
    static MonthBill Of(const Data::SchoolInfo& school, std::int32_t month);
    // The month a bill posted today is for: the one just ended, 12 in January.
    static std::int32_t BilledMonth(const Base::ITimeManager& clock);
    // Makes the bill of the month just ended due; a new game's founding month follows none.
    static void Ready(Data::SchoolInfo& school);

    // Summed in 64 bits: a total that wrapped negative would be "payable" and never paid.
    std::int64_t Total() const { return wages + upkeep + living + loan; }
    // What paying a bill of this total takes: the total, or nothing for a total below 0 (an
    // instalment below 0 from a save, wages or upkeep below 0 in the tables). Charged as it stands,
    // such a total is a negative cost, which the money rule refuses, and a bill ends only paid or in
    // bankruptcy: the game could never go on.
    static std::int64_t Payable(std::int64_t total) { return std::max<std::int64_t>(total, 0); }
    std::int64_t Due() const { return Payable(Total()); }
};

} // namespace Velmora::Command
