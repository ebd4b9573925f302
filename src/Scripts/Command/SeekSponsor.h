#pragma once
// Asks the sponsor of a tier for this year's money: once a year, from the school level's row of
// that tier.
#include <cstdint>

#include "Scripts/Command/PlayerCommand.h"

namespace Velmora::Conf {
class SchoolSponsor;
}

namespace Velmora::Command {

class SeekSponsor : public PlayerCommand {
public:
    explicit SeekSponsor(std::int32_t tier) : _tier(tier) {}

    // The tier's row for the school's level; nullptr when the table lacks it.
    const Conf::SchoolSponsor* Row(const Data::SchoolInfo& school) const;

protected:
    Verdict Judge(const Data::SchoolInfo& school) const override;
    void Change(Data::SchoolInfo& school) override;

private:
    std::int32_t _tier;
};

} // namespace Velmora::Command
