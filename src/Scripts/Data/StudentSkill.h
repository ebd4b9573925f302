#pragma once
// A student's skill; 1 to 15 are numbered like the teaching subjects and the skill table ids.
#include <cstdint>

namespace Velmora::Data {

enum class StudentSkill : std::int32_t {
    None = 0,
    Chinese = 1,
    Math = 2,
    English = 3,
    Physics = 4,
    Chemistry = 5,
    Biology = 6,
    Polity = 7,
    History = 8,
    Geography = 9,
    Sport = 10,
    Music = 11,
    Art = 12,
    Informatics = 13,
    Dance = 14,
    Act = 15,
};

} // namespace Velmora::Data
