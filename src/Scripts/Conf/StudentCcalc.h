#pragma once
// The result draw of a contest for one grade. Rows of "Config/student_ccalc".
#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Cells.h"

namespace Velmora::Conf {

class StudentCcalc {
public:
    explicit StudentCcalc(const Base::Table& row)
        : id(Cells::Int(row, "id")), grade(Cells::Int(row, "grade")), down_rate(Cells::Int(row, "down_rate")),
          up_rate(Cells::Int(row, "up_rate")), total_weight(Cells::Int(row, "total_weight")),
          max_count(Cells::Int(row, "max_count"))
    {}

    int id;           // contest id
    int grade;        // grade
    int down_rate;    // lower rate of the draw
    int up_rate;      // upper rate of the draw
    int total_weight; // total weight of the draw
    int max_count;    // most winners
};

} // namespace Velmora::Conf
