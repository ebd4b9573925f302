#pragma once
// Confirms the enrolment plan: pays the advertising spend and starts the campaign with the
// tuition option, the planned intake and its ratio to the expected one.
#include <cstdint>

#include "Scripts/Command/PlayerCommand.h"

namespace Velmora::Command {

class StartEnrol : public PlayerCommand {
public:
    // ratio is the plan over the expected intake (1 for a plan of the whole intake).
    StartEnrol(std::int32_t spend, std::int32_t charge, std::int32_t plan, float ratio)
        : _spend(spend), _charge(charge), _plan(plan), _ratio(ratio)
    {}

protected:
    Verdict Judge(const Data::SchoolInfo& school) const override;
    void Change(Data::SchoolInfo& school) override;

private:
    std::int32_t _spend;
    std::int32_t _charge;
    std::int32_t _plan;
    float _ratio;
};

} // namespace Velmora::Command
