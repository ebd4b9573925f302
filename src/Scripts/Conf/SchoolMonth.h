#pragma once
// The school days of a month. Rows of "Config/school_month".
#include <string>

#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Cells.h"
#include "Scripts/Conf/Containers.h"

namespace Velmora::Conf {

class SchoolMonth {
public:
    explicit SchoolMonth(const Base::Table& row)
        : month(Cells::Int(row, "month")), study_day(Cells::Int(row, "study_day")),
          grade_days("SchoolMonths[" + std::to_string(month) + "].grade_days")
    {
        // Always the three grades, each 0 when its key is absent.
        for (int g = 1; g <= 3; ++g) grade_days.set(g, Cells::IntOr(row, "grade" + std::to_string(g), 0));
    }

    int month;                    // month 1 to 12
    int study_day;                // school days of the school year before this month
    ConfMap<int, int> grade_days; // grade 1..3 -> school days of that grade in the month
};

} // namespace Velmora::Conf
