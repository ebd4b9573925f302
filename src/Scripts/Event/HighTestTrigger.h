#pragma once
// The four dated steps of the final-year class's national examination: it begins, it ends, the
// scores come out (with the top-scorer notice first), the admissions come out (with the elite
// list first and the award offers after).
#include "Scripts/Event/UngatedTrigger.h"

namespace Velmora::Event {

// The steps fire only on their own point dates, so the point-date gate must not hold them.
class HighTestStepTrigger : public UngatedTrigger {
public:
    using UngatedTrigger::UngatedTrigger;
};

class HighTestBeginTrigger : public HighTestStepTrigger {
public:
    using HighTestStepTrigger::HighTestStepTrigger;

protected:
    // Posts also without a final-year class, so the date is announced every year.
    void OnWork() override;
};

class HighTestEndTrigger : public HighTestStepTrigger {
public:
    using HighTestStepTrigger::HighTestStepTrigger;

protected:
    void OnWork() override;
};

class HighTestScoreTrigger : public HighTestStepTrigger {
public:
    using HighTestStepTrigger::HighTestStepTrigger;

protected:
    void OnWork() override;
};

class HighTestResultTrigger : public HighTestStepTrigger {
public:
    using HighTestStepTrigger::HighTestStepTrigger;

protected:
    void OnWork() override;
};

} // namespace Velmora::Event
