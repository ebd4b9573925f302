#pragma once
// A band of the teachers' feeling. Rows of "Config/teacher_feel".
#include <string>

#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Cells.h"

namespace Velmora::Conf {

class TeacherFeel {
public:
    explicit TeacherFeel(const Base::Table& row)
        : level(Cells::Int(row, "level")), name(Cells::Text(row, "name")), down_feel(Cells::Int(row, "down_feel")),
          up_feel(Cells::Int(row, "up_feel"))
    {}

    int level;        // band level
    std::string name; // band name
    int down_feel;    // lowest feeling
    int up_feel;      // highest feeling
};

} // namespace Velmora::Conf
