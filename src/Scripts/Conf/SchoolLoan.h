#pragma once
// Loan terms, offered in file order. Rows of "Config/school_loan".
#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Cells.h"

namespace Velmora::Conf {

class SchoolLoan {
public:
    explicit SchoolLoan(const Base::Table& row) : year(Cells::Int(row, "year")), rate(Cells::Float(row, "rate")) {}

    int year;   // term in years
    float rate; // interest in percent of the loan
};

} // namespace Velmora::Conf
