/*
 * Pays the amount out in Change, since a verdict's cost can only take money.
 */
#include "Scripts/Command/Receive.h"

#include "Scripts/Data/SchoolInfo.h"

namespace Velmora::Command {

void Receive::Change(Data::SchoolInfo& school) { school.IncreaseMoney(_amount); }

} // namespace Velmora::Command
