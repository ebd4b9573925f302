#pragma once
// The monthly money step: on its day "ExpendAdd" grants the month's automatic sponsorship (when
// none was taken yet) and readies the bill, and "ExpendPay" posts the bill once it is ready.
// "ExpendWarn", on its day between the two, warns when the money will not cover the coming bill.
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

protected:
    void OnWork() override;
};

class ExpendPayTrigger : public UngatedTrigger {
public:
    using UngatedTrigger::UngatedTrigger;

protected:
    void OnWork() override;
};

} // namespace Velmora::Event
