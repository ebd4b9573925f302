#pragma once
// The school's fixed sponsorship: on each of its schedule days it posts "FixedSponsor", with no
// condition; the amount is the school level's and is read when the popup shows.
#include "Scripts/Event/UngatedTrigger.h"

namespace Velmora::Event {

class FixedSponsorTrigger : public UngatedTrigger {
public:
    using UngatedTrigger::UngatedTrigger;

protected:
    void OnWork() override;
};

} // namespace Velmora::Event
