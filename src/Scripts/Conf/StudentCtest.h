#pragma once
// A contest for one skill. Rows of "Config/student_ctest".
#include <string>
#include <vector>

#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Cells.h"

namespace Velmora::Conf {

class StudentCtest {
public:
    explicit StudentCtest(const Base::Table& row)
        : id(Cells::Int(row, "id")), skill(Cells::Int(row, "skill")), name(Cells::Text(row, "name")),
          vice(Cells::Text(row, "vice")), start_year(Cells::Int(row, "start_year")),
          times_year(Cells::Int(row, "times_year")), begin_month(Cells::Int(row, "begin_month")),
          begin_day(Cells::Int(row, "begin_day")), end_month(Cells::Int(row, "end_month")),
          end_day(Cells::Int(row, "end_day")), year_flag(Cells::Int(row, "year_flag")),
          prestige(Cells::Int(row, "prestige")), score(Cells::Int(row, "score")), grades(Cells::IntList(row, "grades"))
    {}

    int id;                  // contest id
    int skill;               // skill tested
    std::string name;        // contest name
    std::string vice;        // second part of the name
    int start_year;          // first game year
    int times_year;          // held in years divisible by it; <= 0: every year
    int begin_month;         // start month
    int begin_day;           // start day
    int end_month;           // end month
    int end_day;             // end day
    int year_flag;           // as in StudentTest
    int prestige;            // prestige per result
    int score;               // score per result
    std::vector<int> grades; // the grades that take part
};

} // namespace Velmora::Conf
