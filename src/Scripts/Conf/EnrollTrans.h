#pragma once
// The name of a transfer kind. Rows of "Config/enroll_trans".
#include <string>

#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Cells.h"

namespace Velmora::Conf {

class EnrollTrans {
public:
    explicit EnrollTrans(const Base::Table& row) : type(Cells::Int(row, "type")), name(Cells::Text(row, "name")) {}

    int type;         // transfer kind
    std::string name; // its name
};

} // namespace Velmora::Conf
