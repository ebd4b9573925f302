#pragma once
// The groups of rules that CheckConfiguration runs, one file each.
#include "Scripts/Conf/CheckReport.h"
#include "Scripts/Conf/ConfManager.h"

namespace Velmora::Conf {

// Keys and ids that the game looks up by fixed value, and the texts it formats.
void CheckFixedKeys(const ConfManager& conf, CheckReport& report);
// The trigger tables against the triggers the simulation registers.
void CheckSchedules(const ConfManager& conf, CheckReport& report);
// References between tables and what every school level needs.
void CheckReferences(const ConfManager& conf, CheckReport& report);
// Band tables, parallel lists and ordered pairs of bounds.
void CheckShapes(const ConfManager& conf, CheckReport& report);

} // namespace Velmora::Conf
