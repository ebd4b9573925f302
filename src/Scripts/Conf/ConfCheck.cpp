/*
 * Runs four groups of checks on one shared report and returns their lines in the order of the
 * calls.
 */
#include "Scripts/Conf/ConfCheck.h"

#include "Scripts/Conf/ConfCheckParts.h"

namespace Velmora::Conf {

std::vector<std::string> CheckConfiguration(const ConfManager& conf)
{
    CheckReport report;
    CheckFixedKeys(conf, report);
    CheckSchedules(conf, report);
    CheckReferences(conf, report);
    CheckShapes(conf, report);
    return report.Take();
}

} // namespace Velmora::Conf
