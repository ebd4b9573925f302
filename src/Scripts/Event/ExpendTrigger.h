#pragma once
// The monthly money step: on its day "ExpendAdd" grants the month's automatic sponsorship (when
// none was taken yet) and readies the bill, and "ExpendPay" posts the bill once it is ready.
// "ExpendWarn" posts nothing; its event comes only from a saved queue.
#include "Scripts/Event/UngatedTrigger.h"

namespace Velmora::Event {

class ExpendAddTrigger : public UngatedTrigger {
public:
    using UngatedTrigger::UngatedTrigger;

protected:
    void OnWork() override;
};

class ExpendWarnTrigger : public UngatedTrigger {
public:
    using UngatedTrigger::UngatedTrigger;
};

class ExpendPayTrigger : public UngatedTrigger {
public:
    using UngatedTrigger::UngatedTrigger;

protected:
    void OnWork() override;
};

} // namespace Velmora::Event
