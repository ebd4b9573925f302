/*
 * The flag is already set inside OnStart and is cleared only after OnStop returns.
 */
#include "Scripts/Event/EventTrigger.h"

namespace Velmora::Event {

void EventTrigger::Start()
{
    _is_work = true;
    OnStart();
}

void EventTrigger::Work()
{
    if (_is_work && OnCheck()) OnWork();
}

void EventTrigger::Stop()
{
    OnStop();
    _is_work = false;
}

} // namespace Velmora::Event
