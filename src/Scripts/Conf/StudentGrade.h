#pragma once
// A school grade (year of study). Rows of "Config/student_grade".
#include <string>

#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Cells.h"

namespace Velmora::Conf {

class StudentGrade {
public:
    explicit StudentGrade(const Base::Table& row)
        : grade(Cells::Int(row, "grade")), name(Cells::Text(row, "name")), press_point(Cells::Int(row, "press_point")),
          start_day(Cells::Int(row, "start_day")), total_day(Cells::Int(row, "total_day"))
    {}

    int grade;        // grade id
    std::string name; // grade name
    int press_point;  // pressure baseline of the grade
    int start_day;    // school days behind a class of this grade when the year begins
    int total_day;    // school days over which projected values are scaled
};

} // namespace Velmora::Conf
