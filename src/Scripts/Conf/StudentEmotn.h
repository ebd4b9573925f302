#pragma once
// A band of a grade's emotion point. Rows of "Config/student_emotn".
#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Cells.h"

namespace Velmora::Conf {

class StudentEmotn {
public:
    explicit StudentEmotn(const Base::Table& row)
        : grade(Cells::Int(row, "grade")), down_limit(Cells::Int(row, "down_limit")),
          up_limit(Cells::Int(row, "up_limit")), down_change(Cells::Int(row, "down_change")),
          up_change(Cells::Int(row, "up_change"))
    {}

    int grade;       // grade id
    int down_limit;  // lower bound
    int up_limit;    // upper bound
    int down_change; // shift of the lower exam-score bound, percent of the span
    int up_change;   // shift of the upper exam-score bound, percent of the span
};

} // namespace Velmora::Conf
