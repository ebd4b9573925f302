#pragma once
// The subject contests: on a contest row's begin date the entry notice is posted; on its end
// date the awards are drawn for every class and, when there are any, announced. The registry
// runs it every day; it compares the rows' dates itself.
#include "Scripts/Event/UngatedTrigger.h"

namespace Velmora::Conf {
class StudentCtest;
}

namespace Velmora::Event {

class ContestFinalTrigger : public UngatedTrigger {
public:
    using UngatedTrigger::UngatedTrigger;

protected:
    void OnWork() override;

private:
    // The row is held this year.
    static bool Due(const Conf::StudentCtest& conf, std::int32_t year);
    void End(const Conf::StudentCtest& conf);
};

} // namespace Velmora::Event
