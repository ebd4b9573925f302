#pragma once
// Reading an incident's stored arguments and its family, as the incident trigger and its popups
// both need them.
#include <cstdint>
#include <string_view>

#include "Scripts/Base/TableValue.h"

namespace Velmora::Event {

// 1 students, 2 teachers, 3 the school's authority, 4 hardware, 5 other, 6 skills.
constexpr std::int32_t ThingFamily(std::int32_t id) { return id / 100; }

// The integer under key, read through its text form; def when absent. A value that does not parse
// (a damaged save) is logged and read as def, so that one record cannot stop every later day.
std::int32_t ThingArg(const Base::Table& args, std::string_view key, std::int32_t def = -1);

} // namespace Velmora::Event
