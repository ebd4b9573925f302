#pragma once
// The medals: on the date of a medal row the school may win that medal, by how many students
// skilled in it the school has produced. The registry runs it every day; it compares the rows'
// dates itself.
#include "Scripts/Event/UngatedTrigger.h"

namespace Velmora::Event {

class MedalIssueTrigger : public UngatedTrigger {
public:
    using UngatedTrigger::UngatedTrigger;

protected:
    void OnWork() override;
};

} // namespace Velmora::Event
