// Every command against the same small school: allowed, refused for money, refused for state and
// refused when the school changed between the check and the apply. Check never changes anything,
// Apply agrees with the Check made at its moment, and a refusal leaves everything as it was.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CommandFixture.h"
#include "Scripts/Command/BuildHardware.h"
#include "Scripts/Command/BuyLand.h"
#include "Scripts/Command/PaidOffer.h"
#include "Scripts/Command/RenewAllHardware.h"
#include "Scripts/Command/TakeLoan.h"
#include "Scripts/Conf/ConfManager.h"

namespace {

using namespace CommandTest;
using namespace Velmora::Command;

using Step = std::function<void(SchoolTest&, SchoolInfo&)>;

struct Case {
    std::string name;
    std::function<std::unique_ptr<PlayerCommand>()> make;
    // The refusal expected, empty when allowed; cost is what the verdict states either way.
    std::string refusal;
    std::int64_t cost = 0;
    // Before the check, and between the check and the apply (a stale case).
    Step arrange = nullptr;
    Step between = nullptr;
    // What an allowed command changed, on top of the cost paid.
    std::function<void(const SchoolInfo&)> changed = nullptr;
};

void Drain(SchoolTest&, SchoolInfo& school) { school.DecreaseMoney(school.Money() - 1000); }

const Velmora::Conf::SchoolLoan* FirstTerm() { return Velmora::Conf::ConfManager::Instance().SchoolLoans.front().get(); }

template <typename C, typename... A>
std::function<std::unique_ptr<PlayerCommand>()> Make(A... args)
{
    return [=] { return std::make_unique<C>(args...); };
}

std::function<std::unique_ptr<PlayerCommand>()> Quoted(std::function<std::unique_ptr<PlayerCommand>()> make, std::int64_t quote)
{
    return [=] {
        auto command = make();
        command->Quote(quote);
        return command;
    };
}

void AgeFirst(SchoolTest&, SchoolInfo& s) { s.HardwareInfo().GetHardware(1, 1)->SetState(HardwareState::Aging); }

std::vector<Case> Cases()
{
    return {
        // A library takes 8 of the 75 free and costs 10000.
        {"BuildAllowed", Make<BuildHardware>(3, 1, 2), "", 20000, nullptr, nullptr,
         [](const SchoolInfo& s) {
             EXPECT_EQ(s.HardwareInfo().GetHardHareCount(3, 1, HardwareState::Build), 2);
             EXPECT_EQ(BuildHardware::RestArea(s), 59);
         }},
        {"BuildMoney", Make<BuildHardware>(3, 1, 1), Refusal::MoneyLess, 10000, Drain},
        {"BuildLand", Make<BuildHardware>(3, 1, 10), Refusal::AreaLess, 100000},
        {"BuildCount", Make<BuildHardware>(3, 1, 0), Refusal::CountError},
        {"BuildCountTooMany", Make<BuildHardware>(4, 1, BuildHardware::MaxCount + 1), Refusal::CountError},
        {"BuildUnknownLevel", Make<BuildHardware>(3, 7, 1), Refusal::DataError},
        {"BuildStale", Make<BuildHardware>(3, 1, 1), Refusal::MoneyLess, 10000, nullptr, Drain},

        {"LandAllowed", Make<BuyLand>(100), "", 10000, nullptr, nullptr,
         [](const SchoolInfo& s) { EXPECT_EQ(s.Area(), 200); }},
        {"LandMoney", Make<BuyLand>(500), Refusal::MoneyLess, 40000, Drain},
        {"LandUnknown", Make<BuyLand>(123), Refusal::DataError},
        {"LandStale", Make<BuyLand>(100), Refusal::MoneyLess, 10000, nullptr, Drain},

        // Level 1 lends 100000 for 10 repute; one year at 5% repays 105000 in twelve.
        {"LoanAllowed", [] { return std::make_unique<TakeLoan>(FirstTerm()); }, "", 0, nullptr, nullptr,
         [](const SchoolInfo& s) {
             EXPECT_EQ(s.Money(), 150000);
             EXPECT_EQ(s.Repute(), 40);
             EXPECT_EQ(s.RestLoan(), 105000);
             EXPECT_EQ(s.MonthLoan(), 8750);
         }},
        {"LoanRunning", [] { return std::make_unique<TakeLoan>(FirstTerm()); }, Refusal::LoanRunning, 0,
         [](SchoolTest&, SchoolInfo& s) { s.LoanStart(1000, 100); }},
        {"LoanNoTerm", Make<TakeLoan>(nullptr), Refusal::DataError},
        {"LoanStale", [] { return std::make_unique<TakeLoan>(FirstTerm()); }, Refusal::LoanRunning, 0, nullptr,
         [](SchoolTest&, SchoolInfo& s) { s.LoanStart(1000, 100); }},

        {"OfferAllowed", Make<PaidOffer>(std::int64_t{20000}, 5), "", 20000, nullptr, nullptr,
         [](const SchoolInfo& s) { EXPECT_EQ(s.Repute(), 55); }},
        {"OfferMoney", Make<PaidOffer>(std::int64_t{60000}, 5), Refusal::MoneyLess, 60000},
        {"OfferNegativePrice", Make<PaidOffer>(std::int64_t{-5}, 5), Refusal::DataError, -5},
        {"OfferStale", Make<PaidOffer>(std::int64_t{20000}, 5), Refusal::MoneyLess, 20000, nullptr, Drain},

        {"RenewAllAllowed", Quoted(Make<RenewAllHardware>(), 3000), "", 3000, AgeFirst, nullptr,
         [](const SchoolInfo& s) { EXPECT_EQ(s.HardwareInfo().GetHardware(1, 1)->State(), HardwareState::Renew); }},
        {"RenewAllMoney", Make<RenewAllHardware>(), Refusal::MoneyLess, 3000,
         [](SchoolTest& t, SchoolInfo& s) { AgeFirst(t, s), Drain(t, s); }},
        {"RenewAllNothingAged", Make<RenewAllHardware>(), Refusal::StateError},
        // A second item aged after the player saw the price of one.
        {"RenewAllStale", Quoted(Make<RenewAllHardware>(), 3000), Refusal::PriceChanged, 6000, AgeFirst,
         [](SchoolTest&, SchoolInfo& s) { s.HardwareInfo().GetHardware(1, 2)->SetState(HardwareState::Aging); }},
    };
}

class PlayerCommandTest : public SchoolTest, public ::testing::WithParamInterface<Case> {};

TEST_P(PlayerCommandTest, CheckAndApplyAgreeAndARefusalChangesNothing)
{
    const Case& c = GetParam();
    if (c.arrange) c.arrange(*this, school);
    auto command = c.make();

    const Snapshot before_check = Take();
    const Verdict checked = command->Check(school);
    EXPECT_EQ(Take(), before_check) << "Check changed the school";
    if (c.between) {
        EXPECT_TRUE(checked.allowed) << "a stale case starts allowed";
        c.between(*this, school);
    } else {
        EXPECT_EQ(checked.allowed, c.refusal.empty());
        EXPECT_EQ(checked.refusal, c.refusal);
    }

    const Snapshot before = Take();
    const Verdict applied = command->Apply(school);
    EXPECT_EQ(applied.allowed, c.refusal.empty());
    EXPECT_EQ(applied.refusal, c.refusal);
    EXPECT_EQ(applied.cost, c.cost);
    if (!applied) {
        EXPECT_EQ(Take(), before) << "a refusal changed the school";
        return;
    }
    EXPECT_EQ(school.Money(), before.money - c.cost + (c.name == "LoanAllowed" ? 100000 : 0));
    if (c.changed) c.changed(school);
}

INSTANTIATE_TEST_SUITE_P(Commands, PlayerCommandTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

} // namespace
