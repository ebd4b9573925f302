#pragma once
// The teachers' retirement, on the days of its schedule rows: for every teacher level whose
// retirees recommend successors, one "TeacherRecom" offer, level by level in table order; then
// one "TeacherRetire" notice with everybody who leaves. Nobody leaves before the notice closes.
#include "Scripts/Event/UngatedTrigger.h"

namespace Velmora::Event {

class TeacherRetireTrigger : public UngatedTrigger {
public:
    using UngatedTrigger::UngatedTrigger;

protected:
    void OnWork() override;
};

} // namespace Velmora::Event
