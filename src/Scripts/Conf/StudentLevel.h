#pragma once
// A student's level (ability class). Rows of "Config/student_level".
#include <string>

#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Cells.h"

namespace Velmora::Conf {

class StudentLevel {
public:
    explicit StudentLevel(const Base::Table& row)
        : level(Cells::Int(row, "level")), name(Cells::Text(row, "name")),
          skill_weight(Cells::Int(row, "skill_weight")), skill_down(Cells::Int(row, "skill_down")),
          skill_up(Cells::Int(row, "skill_up")), down_next(Cells::Int(row, "down_next")),
          up_next(Cells::Int(row, "up_next")), study_rate(Cells::Int(row, "study_rate")),
          study_balance(Cells::Float(row, "study_balance")), down_limit(Cells::Int(row, "down_limit")),
          up_limit(Cells::Int(row, "up_limit"))
    {}

    int level;           // level id
    std::string name;    // level name
    int skill_weight;    // weight in the skill growth draw
    int skill_down;      // lower bound of its band in that draw
    int skill_up;        // upper bound of that band
    int down_next;       // level students fall to; negative: none
    int up_next;         // level students rise to; negative: none
    int study_rate;      // percent of a study value credited
    float study_balance; // amount taken off that credit
    int down_limit;      // spare study points at or below which students fall
    int up_limit;        // spare study points at or above which students rise
};

} // namespace Velmora::Conf
