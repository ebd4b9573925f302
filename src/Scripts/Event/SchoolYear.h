#pragma once
// The school year that a test or contest popup names as {0}–{1}: the coming one (this year and
// the next) when the row's year_flag is 1, else the one ending this year.
#include <cstdint>
#include <utility>

#include "Scripts/Base/SafeMath.h"

namespace Velmora::Event {

inline std::pair<std::int32_t, std::int32_t> SchoolYear(std::int32_t year_flag, std::int32_t year)
{
    if (year_flag == 1) return {year, Base::WrapAdd(year, 1)};
    return {Base::WrapSub(year, 1), year};
}

} // namespace Velmora::Event
