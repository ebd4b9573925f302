#pragma once
// Chance of a top scorer by score band. Rows of "Config/student_first".
#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Cells.h"

namespace Velmora::Conf {

class StudentFirst {
public:
    explicit StudentFirst(const Base::Table& row)
        : rate(Cells::Int(row, "rate")), score_down(Cells::Int(row, "score_down")),
          score_up(Cells::Int(row, "score_up"))
    {}

    int rate;       // chance in percent
    int score_down; // lower bound
    int score_up;   // upper bound
};

} // namespace Velmora::Conf
