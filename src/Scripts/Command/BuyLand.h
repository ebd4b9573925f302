#pragma once
// Buys one of the configured plots of land at its price.
#include <cstdint>

#include "Scripts/Command/PlayerCommand.h"

namespace Velmora::Command {

class BuyLand : public PlayerCommand {
public:
    // area is a key of the land table.
    explicit BuyLand(std::int32_t area) : _area(area) {}

protected:
    Verdict Judge(const Data::SchoolInfo& school) const override;
    void Change(Data::SchoolInfo& school) override;

private:
    std::int32_t _area;
};

} // namespace Velmora::Command
