#pragma once
// A university that students of an admission class can enter. Rows of "Config/student_univ".
#include <string>

#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Cells.h"

namespace Velmora::Conf {

class StudentUniv {
public:
    explicit StudentUniv(const Base::Table& row)
        : level(Cells::Int(row, "level")), id(Cells::Int(row, "id")), name(Cells::Text(row, "name")),
          weight(Cells::Int(row, "weight")), quality_limit(Cells::Int(row, "quality_limit"))
    {}

    int level;         // admission class
    int id;            // university id
    std::string name;  // university name
    int weight;        // weight in the draw among its class
    int quality_limit; // lowest quality point needed
};

} // namespace Velmora::Conf
