/*
 * Posts the fixed sponsorship event each time the trigger works.
 */
#include "Scripts/Event/FixedSponsorTrigger.h"

namespace Velmora::Event {

void FixedSponsorTrigger::OnWork() { Post("FixedSponsor"); }

} // namespace Velmora::Event
