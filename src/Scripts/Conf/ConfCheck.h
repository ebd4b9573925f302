#pragma once
// Tests a loaded registry against what its readers rely on but the load does not check: every
// fixed key that the game looks up, references between tables, band tables, parallel lists and
// the trigger schedules. Each breach is one line naming the table, the row or key, and the rule.
#include <string>
#include <vector>

namespace Velmora::Conf {

class ConfManager;

std::vector<std::string> CheckConfiguration(const ConfManager& conf);

} // namespace Velmora::Conf
