/*
 * Turns the level's loan amount and the chosen term into a debt with instalments, then books it on
 * the school. Judge makes sure that the term and the level row exist, and Change dereferences both
 * without testing again. The money received is income, so the verdict carries no cost.
 */
#include "Scripts/Command/TakeLoan.h"

#include "Scripts/Base/SafeMath.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Conf/SchoolLevel.h"
#include "Scripts/Conf/SchoolLoan.h"
#include "Scripts/Data/SchoolInfo.h"

namespace Velmora::Command {

LoanTerms LoanTerms::Of(const Conf::SchoolLoan& term, std::int32_t amount)
{
    using namespace Base;
    const std::int32_t interest = ToInt32(static_cast<float>(amount) * term.rate / 100.0f);
    LoanTerms terms;
    terms.debt = WrapAdd(amount, interest);
    // Subtracting 1 before the division and adding 1 after it rounds up without overcharging exact
    // divisions: over 2 years a debt of 105000 gives 104999 / 24 + 1 = 4375, and 105001 gives
    // 4376.
    terms.instalment = WrapAdd(WrapDiv(WrapSub(terms.debt, 1), WrapMul(12, term.year)), 1);
    return terms;
}

const Conf::SchoolLevel* TakeLoan::LevelRow(const Data::SchoolInfo& school)
{
    const auto* row = Conf::ConfManager::Instance().SchoolLevels.find(school.Level());
    return row ? row->get() : nullptr;
}

Verdict TakeLoan::Judge(const Data::SchoolInfo& school) const
{
    if (!school.CanLoan()) return Verdict::Refuse(Refusal::LoanRunning);
    if (!_term || !LevelRow(school)) return Verdict::Refuse(Refusal::DataError);
    return Verdict::Allow();
}

void TakeLoan::Change(Data::SchoolInfo& school)
{
    const Conf::SchoolLevel& level = *LevelRow(school);
    const LoanTerms terms = LoanTerms::Of(*_term, level.loan_money);
    school.LoanStart(terms.debt, terms.instalment);
    school.DecreaseRepute(level.loan_repute);
    school.IncreaseMoney(level.loan_money);
}

} // namespace Velmora::Command
