#pragma once
// A tuition charge that the player can choose at a school level. Rows of "Config/enroll_charge".
#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Cells.h"

namespace Velmora::Conf {

class EnrollCharge {
public:
    explicit EnrollCharge(const Base::Table& row)
        : id(Cells::Int(row, "id")), school_level(Cells::Int(row, "school_level")), charge(Cells::Int(row, "charge")),
          count(Cells::Int(row, "count"))
    {}

    int id;           // charge row id; key of its bands in EnrollRandoms
    int school_level; // school level
    int charge;       // the charge amount
    int count;        // base intake at this charge
};

} // namespace Velmora::Conf
