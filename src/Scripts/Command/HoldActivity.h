#pragma once
// Funds one school activity for this year at the fee the player was shown; the hold popup later
// gives its effect.
#include <cstdint>

#include "Scripts/Command/PlayerCommand.h"

namespace Velmora::Command {

class HoldActivity : public PlayerCommand {
public:
    HoldActivity(std::int32_t id, std::int64_t fee) : _id(id), _fee(fee) {}

protected:
    Verdict Judge(const Data::SchoolInfo& school) const override;
    void Change(Data::SchoolInfo& school) override;

private:
    std::int32_t _id;
    std::int64_t _fee;
};

} // namespace Velmora::Command
