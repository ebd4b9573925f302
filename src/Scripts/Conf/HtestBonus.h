#pragma once
// Bonus after the high-school exam, by school level. Rows of "Config/htest_bonus".
#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Cells.h"

namespace Velmora::Conf {

class HtestBonus {
public:
    explicit HtestBonus(const Base::Table& row)
        : level(Cells::Int(row, "level")), tea_money(Cells::Int(row, "tea_money")),
          tea_feel(Cells::Int(row, "tea_feel")), stu_money(Cells::Int(row, "stu_money")),
          stu_feel(Cells::Int(row, "stu_feel")), fir_money(Cells::Int(row, "fir_money")),
          fir_feel(Cells::Int(row, "fir_feel"))
    {}

    int level;     // school level
    int tea_money; // teachers' bonus money
    int tea_feel;  // teachers' feeling change
    int stu_money; // students' bonus money
    int stu_feel;  // students' feeling change
    int fir_money; // extra money with a top scorer
    int fir_feel;  // extra feeling change with a top scorer
};

} // namespace Velmora::Conf
