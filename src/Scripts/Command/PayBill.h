#pragma once
// Pays the monthly bill of the month billed at today's figures, and with it this month's loan
// instalment. A total below 0 is paid as nothing (MonthBill::Payable); the instalment is booked
// all the same.
#include <cstdint>

#include "Scripts/Command/PlayerCommand.h"

namespace Velmora::Command {

class PayBill : public PlayerCommand {
public:
    // month is the month billed (1 to 12).
    explicit PayBill(std::int32_t month) : _month(month) {}

protected:
    Verdict Judge(const Data::SchoolInfo& school) const override;
    void Change(Data::SchoolInfo& school) override;

private:
    std::int32_t _month;
};

} // namespace Velmora::Command
