#pragma once
// The school activities of the calendar: the registry runs this trigger every day and it compares
// the dates of the activity rows itself. On a row's ask date it asks for funding ("ActiveAsk");
// on its hold date it holds a funded activity, or shows the consequence of not holding it when
// the row has one ("ActiveHold").
#include "Scripts/Event/UngatedTrigger.h"

namespace Velmora::Conf {
class SchoolActive;
}

namespace Velmora::Event {

class ActiveDealTrigger : public UngatedTrigger {
public:
    using UngatedTrigger::UngatedTrigger;

protected:
    void OnWork() override;

private:
    // The row runs this year at this school level.
    bool Due(const Conf::SchoolActive& conf, std::int32_t year) const;
};

} // namespace Velmora::Event
