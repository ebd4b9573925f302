#pragma once
// The bank loan: the amount is fixed by the school level, the chosen term's interest makes the
// debt that the monthly bill repays in equal instalments. One loan at a time; it costs repute.
#include <cstdint>

#include "Scripts/Command/PlayerCommand.h"

namespace Velmora::Conf {
class SchoolLevel;
class SchoolLoan;
} // namespace Velmora::Conf

namespace Velmora::Command {

struct LoanTerms {
    std::int32_t debt = 0;
    std::int32_t instalment = 0;

    // The debt (amount plus the term's interest) and its monthly instalment, rounded up.
    static LoanTerms Of(const Conf::SchoolLoan& term, std::int32_t amount);
};

class TakeLoan : public PlayerCommand {
public:
    // term may be null (no row chosen): the command then refuses.
    explicit TakeLoan(const Conf::SchoolLoan* term) : _term(term) {}

    // The row of the school's level, nullptr when the tables lack it.
    static const Conf::SchoolLevel* LevelRow(const Data::SchoolInfo& school);

protected:
    Verdict Judge(const Data::SchoolInfo& school) const override;
    void Change(Data::SchoolInfo& school) override;

private:
    const Conf::SchoolLoan* _term;
};

} // namespace Velmora::Command
