#pragma once
// A score band by which exam results are counted. Rows of "Config/student_score".
#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Cells.h"

namespace Velmora::Conf {

class StudentScore {
public:
    explicit StudentScore(const Base::Table& row)
        : id(Cells::Int(row, "id")), down(Cells::Int(row, "down")), up(Cells::Int(row, "up"))
    {}

    int id;   // band id
    int down; // lowest score
    int up;   // highest score
};

} // namespace Velmora::Conf
