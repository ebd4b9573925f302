/*
 * Posts a single reminder without arguments per run, however many items are aged.
 */
#include "Scripts/Event/BuildAgingTrigger.h"

#include "Scripts/Data/HardwareInfo.h"
#include "Scripts/Data/SchoolInfo.h"

namespace Velmora::Event {

void BuildAgingTrigger::OnWork()
{
    if (!_school_info.HardwareInfo().HaveAging()) return;
    Post("BuildAging");
}

} // namespace Velmora::Event
