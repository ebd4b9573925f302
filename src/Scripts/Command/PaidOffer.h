#pragma once
// A popup's paid offer: a fixed price for a gain in repute (spreading an exam result, a regular
// test's praise). Offers whose gain is more than repute build on their own command.
#include <cstdint>

#include "Scripts/Command/PlayerCommand.h"

namespace Velmora::Command {

class PaidOffer : public PlayerCommand {
public:
    PaidOffer(std::int64_t price, std::int32_t repute) : _price(price), _repute(repute) {}

protected:
    Verdict Judge(const Data::SchoolInfo& school) const override;
    void Change(Data::SchoolInfo& school) override;

private:
    std::int64_t _price;
    std::int32_t _repute;
};

} // namespace Velmora::Command
