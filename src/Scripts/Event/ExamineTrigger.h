#pragma once
// The regular tests of the school year: on the date of a test row every class not yet in its
// national examination sits the test, and the result notice follows, with a reward offer after it
// for a rewarded test. The registry runs it every day; it compares the rows' dates itself.
#include "Scripts/Event/UngatedTrigger.h"

namespace Velmora::Event {

class ExamineTrigger : public UngatedTrigger {
public:
    using UngatedTrigger::UngatedTrigger;

protected:
    void OnWork() override;
};

} // namespace Velmora::Event
