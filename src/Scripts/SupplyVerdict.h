#pragma once
// The one-word verdict of the staffing and hardware sufficiency lists: a gap of more than limit
// whole units is "太少" (short) or "过剩" (surplus), a smaller one "不够" or "足够".
#include <cstdint>
#include <string>

inline std::string SupplyVerdict(bool shortage, std::int32_t units, std::int32_t limit)
{
    if (shortage) return units > limit ? "太少" : "不够";
    return units > limit ? "过剩" : "足够";
}
