#pragma once
// The monthly money step: on its day "ExpendAdd" grants the month's automatic sponsorship (when
// none was taken yet) and readies the bill, and "ExpendPay" posts the bill once it is ready.
// "ExpendWarn" posts nothing; its event only comes back from old saves.
#include "Scripts/Event/CommonTrigger.h"

namespace Velmora::Event {

class ExpendAddTrigger : public CommonTrigger {
public:
    using CommonTrigger::CommonTrigger;

protected:
    void OnWork() override;
    bool OnCheck() override { return true; }
};

class ExpendWarnTrigger : public CommonTrigger {
public:
    using CommonTrigger::CommonTrigger;

protected:
    bool OnCheck() override { return true; }
};

class ExpendPayTrigger : public CommonTrigger {
public:
    using CommonTrigger::CommonTrigger;

protected:
    void OnWork() override;
    bool OnCheck() override { return true; }
};

} // namespace Velmora::Event
