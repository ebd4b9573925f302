#pragma once
// A medal for one skill. Rows of "Config/student_medal".
#include <string>

#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Cells.h"

namespace Velmora::Conf {

class StudentMedal {
public:
    explicit StudentMedal(const Base::Table& row)
        : id(Cells::Int(row, "id")), skill(Cells::Int(row, "skill")), name(Cells::Text(row, "name")),
          loop(Cells::Int(row, "loop")), total_weight(Cells::Int(row, "total_weight")),
          start_year(Cells::Int(row, "start_year")), year(Cells::Int(row, "year")), month(Cells::Int(row, "month")),
          day(Cells::Int(row, "day")), prestige(Cells::Int(row, "prestige")), score(Cells::Int(row, "score"))
    {}

    int id;           // medal id
    int skill;        // skill
    std::string name; // medal name
    int loop;         // skill points per chance step
    int total_weight; // total weight of the draw
    int start_year;   // first game year
    int year;         // issued in years divisible by it; <= 0: every year
    int month;        // month of issue
    int day;          // day of issue
    int prestige;     // prestige per medal
    int score;        // score per medal
};

} // namespace Velmora::Conf
