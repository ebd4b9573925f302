/*
 * Picks a unit by the size of the amount and formats it with integer arithmetic alone, so nothing
 * is rounded up on the way.
 */
#include "Scripts/Base/CommonTool.h"

namespace Velmora::Base {
namespace {

std::string WithUnit(std::int64_t value, std::int64_t unit, const char* name)
{
    const std::int64_t whole = value / unit;
    // For 19999 and unit 10000 the remainder 9999 / 1000 gives 9, hence "1.9万".
    const std::int64_t tenth = value % unit / (unit / 10);
    return std::to_string(whole) + "." + std::to_string(tenth) + name;
}

} // namespace

std::string CommonTool::ValueToCStr(std::int64_t value)
{
    constexpr std::int64_t tenThousand = 10000;
    constexpr std::int64_t hundredMillion = 100000000;
    if (value < tenThousand) return std::to_string(value);
    if (value < hundredMillion) return WithUnit(value, tenThousand, "万");
    return WithUnit(value, hundredMillion, "亿");
}

} // namespace Velmora::Base
