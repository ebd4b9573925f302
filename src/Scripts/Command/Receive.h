#pragma once
#include <cstdint>

#include "Scripts/Command/PlayerCommand.h"

namespace Velmora::Command {

// Money an event hands the school (fees, tuition, a bonus, a sponsor's grant) when the player
// takes it: income only, never a cost. A negative amount adds nothing: IncreaseMoney refuses it.
class Receive : public PlayerCommand {
public:
    explicit Receive(std::int64_t amount) : _amount(amount) {}

protected:
    Verdict Judge(const Data::SchoolInfo&) const override { return Verdict::Allow(); }
    void Change(Data::SchoolInfo& school) override;

private:
    std::int64_t _amount;
};

} // namespace Velmora::Command
