#pragma once
// The aged-hardware reminder: on the days of its schedule rows, "BuildAging" is posted while any
// item of the school is aged.
#include "Scripts/Event/UngatedTrigger.h"

namespace Velmora::Event {

class BuildAgingTrigger : public UngatedTrigger {
public:
    using UngatedTrigger::UngatedTrigger;

protected:
    void OnWork() override;
};

} // namespace Velmora::Event
