#pragma once
// The training channel at one school level for one subject. Rows of "Config/employ_train".
#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Cells.h"

namespace Velmora::Conf {

class EmployTrain {
public:
    explicit EmployTrain(const Base::Table& row)
        : school_level(Cells::Int(row, "school_level")), level(Cells::Int(row, "level")),
          subject(Cells::Int(row, "subject")), min_count(Cells::Int(row, "min_count")),
          max_count(Cells::Int(row, "max_count"))
    {}

    int school_level; // school level
    int level;        // teacher level of the trained teachers
    int subject;      // their subject
    int min_count;    // fewest teachers per draw
    int max_count;    // most teachers per draw (inclusive)
};

} // namespace Velmora::Conf
