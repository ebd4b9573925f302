#pragma once
// A band of the enrolment ratio with the level draw of incoming students. Rows of "Config/enroll_random".
#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Cells.h"
#include "Scripts/Conf/LevelWeight.h"

namespace Velmora::Conf {

class EnrollRandom : public LevelWeight {
public:
    explicit EnrollRandom(const Base::Table& row)
        : LevelWeight(row), id(Cells::Int(row, "id")), down_ratio(Cells::Int(row, "down_ratio")),
          up_ratio(Cells::Int(row, "up_ratio"))
    {}

    int id;         // the EnrollCharge id the band belongs to
    int down_ratio; // lowest ratio of the band
    int up_ratio;   // highest ratio of the band
};

} // namespace Velmora::Conf
