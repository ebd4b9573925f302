#pragma once
// The draw table of the Inti recruitment channel; costs and fees are parallel to weights. Rows of "Config/employ_inti".
#include <vector>

#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Cells.h"
#include "Scripts/Conf/EmploySelf.h"

namespace Velmora::Conf {

class EmployInti : public EmploySelf {
public:
    explicit EmployInti(const Base::Table& row)
        : EmploySelf(row), costs(Cells::IntList(row, "cost")), fees(Cells::IntList(row, "fee"))
    {}

    std::vector<int> costs; // money paid when entry i is drawn (key "cost")
    std::vector<int> fees;  // fee paid when entry i is drawn (key "fee")
};

} // namespace Velmora::Conf
