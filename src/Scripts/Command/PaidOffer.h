#pragma once
// A popup's paid offer: a fixed price for a gain in repute or in the feel of students and
// teachers (spreading an exam result, a regular test's praise, a bonus). Offers whose gain is
// more than these build on their own command.
#include <cstdint>

#include "Scripts/Command/PlayerCommand.h"

namespace Velmora::Command {

struct OfferGain {
    std::int32_t repute = 0;
    std::int32_t student_feel = 0;
    std::int32_t teacher_feel = 0;
};

class PaidOffer : public PlayerCommand {
public:
    PaidOffer(std::int64_t price, std::int32_t repute) : PaidOffer(price, OfferGain{repute, 0, 0}) {}
    PaidOffer(std::int64_t price, OfferGain gain) : _price(price), _gain(gain) {}

protected:
    Verdict Judge(const Data::SchoolInfo& school) const override;
    void Change(Data::SchoolInfo& school) override;

private:
    std::int64_t _price;
    OfferGain _gain;
};

} // namespace Velmora::Command
