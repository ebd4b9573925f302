#pragma once
// An admission class of the final exam by score band. Rows of "Config/student_admit".
#include <string>

#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Cells.h"

namespace Velmora::Conf {

class StudentAdmit {
public:
    explicit StudentAdmit(const Base::Table& row)
        : level(Cells::Int(row, "level")), name(Cells::Text(row, "name")), score_down(Cells::Int(row, "score_down")),
          score_up(Cells::Int(row, "score_up")), per_prestige(Cells::Int(row, "per_prestige")),
          per_score(Cells::Int(row, "per_score")), is_benke(Cells::Int(row, "is_benke")),
          is_yiben(Cells::Int(row, "is_yiben")), is_zhongben(Cells::Int(row, "is_zhongben"))
    {}

    int level;        // admission class id
    std::string name; // class name
    int score_down;   // lowest score
    int score_up;     // highest score
    int per_prestige; // prestige per admitted student, hundredths
    int per_score;    // score per admitted student, hundredths
    int is_benke;     // non-zero: a university admission
    int is_yiben;     // non-zero: a first-tier admission
    int is_zhongben;  // non-zero: a key-university admission
};

} // namespace Velmora::Conf
