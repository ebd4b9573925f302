#pragma once
// The aged-hardware reminder: on the days of its schedule rows, "BuildAging" is posted while any
// item of the school is aged.
#include "Scripts/Event/CommonTrigger.h"

namespace Velmora::Event {

class BuildAgingTrigger : public CommonTrigger {
public:
    using CommonTrigger::CommonTrigger;

protected:
    void OnWork() override;
    bool OnCheck() override { return true; }
};

} // namespace Velmora::Event
