#pragma once
// A group of teachers that a new school starts with. Rows of "Config/teacher_init".
#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Cells.h"

namespace Velmora::Conf {

class TeacherInit {
public:
    explicit TeacherInit(const Base::Table& row)
        : level(Cells::Int(row, "level")), subject(Cells::Int(row, "subject")), count(Cells::Int(row, "count"))
    {}

    int level;   // teacher level
    int subject; // subject
    int count;   // number of teachers
};

} // namespace Velmora::Conf
