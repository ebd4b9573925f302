#pragma once
// A student skill: the subject a student excels in. Rows of "Config/student_skinfo".
#include <string>

#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Cells.h"

namespace Velmora::Conf {

class StudentSkinfo {
public:
    explicit StudentSkinfo(const Base::Table& row)
        : id(Cells::Int(row, "id")), name(Cells::Text(row, "name")), count_limit(Cells::Int(row, "count_limit")),
          point_limit(Cells::Int(row, "point_limit"))
    {}

    int id;           // skill id
    std::string name; // skill name
    int count_limit;  // count limit figure
    int point_limit;  // point limit figure
};

} // namespace Velmora::Conf
