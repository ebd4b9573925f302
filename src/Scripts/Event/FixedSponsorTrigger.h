#pragma once
// The school's fixed sponsorship: on each of its schedule days it posts "FixedSponsor", with no
// condition; the amount is the school level's and is read when the popup shows.
#include "Scripts/Event/CommonTrigger.h"

namespace Velmora::Event {

class FixedSponsorTrigger : public CommonTrigger {
public:
    using CommonTrigger::CommonTrigger;

protected:
    void OnWork() override;
    bool OnCheck() override { return true; }
};

} // namespace Velmora::Event
