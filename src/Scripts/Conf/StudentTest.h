#pragma once
// A school exam held on a fixed date. Rows of "Config/student_test".
#include <string>

#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Cells.h"

namespace Velmora::Conf {

class StudentTest {
public:
    explicit StudentTest(const Base::Table& row)
        : id(Cells::Int(row, "id")), name(Cells::Text(row, "name")), desc(Cells::Text(row, "desc")),
          middle(Cells::Text(row, "middle")), start_year(Cells::Int(row, "start_year")),
          year_flag(Cells::Int(row, "year_flag")), month(Cells::Int(row, "month")), day(Cells::Int(row, "day")),
          reward(Cells::Int(row, "reward")), grade_day(Cells::Int(row, "grade_day"))
    {}

    int id;             // exam id
    std::string name;   // exam name
    std::string desc;   // description shown in its pop-up
    std::string middle; // label of the pop-up's middle button
    int start_year;     // first game year
    int year_flag;      // 1: school year named by current and next year; else previous and current
    int month;          // month
    int day;            // day
    int reward;         // non-zero: followed by an exam-bonus event
    int grade_day;      // grade-day figure
};

} // namespace Velmora::Conf
