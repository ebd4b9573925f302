#pragma once
// A line of the opening guide. Rows of "Config/guide_msg".
#include <string>

#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Cells.h"

namespace Velmora::Conf {

class GuideMsg {
public:
    explicit GuideMsg(const Base::Table& row) : step(Cells::Int(row, "step")), msg(Cells::Text(row, "msg")) {}

    int step;        // step number, from 1 without gaps
    std::string msg; // the line; {0} is the school name
};

} // namespace Velmora::Conf
