#pragma once
// The trigger every concrete trigger derives from: hooks that do nothing, and the point-date
// gate, which keeps windowed triggers quiet on the days that carry a single-date event.
#include <string>

#include "Scripts/Base/TableValue.h"
#include "Scripts/Event/EventTrigger.h"

namespace Velmora::Event {

class CommonTrigger : public EventTrigger {
public:
    using EventTrigger::EventTrigger;

protected:
    void OnStart() override {}
    void OnWork() override {}
    void OnStop() override {}
    // False on a day whose month and day equal those of any TriggerPoint row (its year ignored).
    bool OnCheck() override;
    // Posts the event name with args.
    void Post(const std::string& name, Base::Table args = Base::Table::object());
};

} // namespace Velmora::Event
