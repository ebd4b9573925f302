#pragma once
// The draw table of the Self recruitment channel at one school level; also the base of the paid
// channels. Rows of "Config/employ_self".
#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Cells.h"
#include "Scripts/Conf/LevelWeight.h"

namespace Velmora::Conf {

class EmploySelf : public LevelWeight {
public:
    explicit EmploySelf(const Base::Table& row) : LevelWeight(row), school_level(Cells::Int(row, "school_level")) {}

    int school_level; // school level to which the row applies
};

} // namespace Velmora::Conf
