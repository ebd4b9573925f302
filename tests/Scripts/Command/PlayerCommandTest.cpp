// Every command against the same small school: allowed, refused for money, refused for state and
// refused when the school changed between the check and the apply. Check never changes anything,
// Apply agrees with the Check made at its moment, and a refusal leaves everything as it was.
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CommandFixture.h"
#include "Scripts/Base/TableValue.h"
#include "Scripts/Command/BuildHardware.h"
#include "Scripts/Command/BuyLand.h"
#include "Scripts/Command/ChooseIncident.h"
#include "Scripts/Command/ClubCommands.h"
#include "Scripts/Command/DemolishHardware.h"
#include "Scripts/Command/HireCandidate.h"
#include "Scripts/Command/HoldActivity.h"
#include "Scripts/Command/MonthBill.h"
#include "Scripts/Command/OpenChannel.h"
#include "Scripts/Command/PaidOffer.h"
#include "Scripts/Command/PayBill.h"
#include "Scripts/Command/PolicyCommands.h"
#include "Scripts/Command/Receive.h"
#include "Scripts/Command/RenameSchool.h"
#include "Scripts/Command/RenewAllHardware.h"
#include "Scripts/Command/RenewHardware.h"
#include "Scripts/Command/SeekSponsor.h"
#include "Scripts/Command/ShareReward.h"
#include "Scripts/Command/SpendPublicity.h"
#include "Scripts/Command/StaffCommands.h"
#include "Scripts/Command/StartEnrol.h"
#include "Scripts/Command/TakeLoan.h"
#include "Scripts/Command/UpgradeHardware.h"
#include "Scripts/Command/UpgradeHardwareBatch.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Conf/HardwareKind.h"
#include "Scripts/Conf/HardwareLevel.h"
#include "Scripts/Conf/SchoolCorpor.h"
#include "Scripts/Conf/SchoolPolicy.h"
#include "Scripts/Conf/TeacherLevel.h"
#include "Scripts/Data/ActivityInfo.h"
#include "Scripts/Data/CorporInfo.h"
#include "Scripts/Data/EnrollInfo.h"
#include "Scripts/Data/PolicyInfo.h"
#include "Scripts/Data/TeacherInfo.h"

namespace {

using namespace CommandTest;
using namespace Velmora::Command;

using Velmora::Data::HardwareInfo;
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

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

void Drain(SchoolTest&, SchoolInfo& school) { school.DecreaseMoney(school.Money() - 1000); }
void Empty(SchoolTest&, SchoolInfo& school) { school.DecreaseMoney(school.Money()); }
void Loan(SchoolTest&, SchoolInfo& school) { school.LoanStart(1200, 100); }
// The teachers a new school starts with.
constexpr std::int32_t Teachers() { return 3; }

const Velmora::Conf::SchoolLoan* FirstTerm()
{
    return Velmora::Conf::ConfManager::Instance().SchoolLoans.front().get();
}
const Velmora::Conf::TeacherLevel& Level(std::int32_t level)
{
    return *Velmora::Conf::ConfManager::Instance().TeacherLevels.Get(level);
}
const Velmora::Conf::SchoolCorpor& Club() { return *Velmora::Conf::ConfManager::Instance().SchoolCorpors.Get(1); }
// A policy that costs 5000 and lasts 30 days, and one that is not offered.
const Velmora::Conf::SchoolPolicy& Study()
{
    return *Velmora::Conf::ConfManager::Instance().SchoolPolicys.Get(1).Get(2);
}
const Velmora::Conf::SchoolPolicy& Routine()
{
    return *Velmora::Conf::ConfManager::Instance().SchoolPolicys.Get(1).Get(1);
}
// Level 1's share reward set to reward for the test.
Step ShareAdd(std::int32_t reward)
{
    return [reward](SchoolTest& t, SchoolInfo&) {
        t.Patch(Velmora::Conf::ConfManager::Instance().SchoolLevels.Get(1)->share_add, reward);
    };
}

// A command on a table row, looked up when it is made (the tables are loaded by then).
template <typename C, typename Row>
std::function<std::unique_ptr<PlayerCommand>()> MakeOf(Row row)
{
    return [=] { return std::make_unique<C>(row()); };
}

template <typename C, typename... A>
std::function<std::unique_ptr<PlayerCommand>()> Make(A... args)
{
    return [=] { return std::make_unique<C>(args...); };
}

std::function<std::unique_ptr<PlayerCommand>()> Quoted(std::function<std::unique_ptr<PlayerCommand>()> make,
                                                       std::int64_t quote)
{
    return [=] {
        auto command = make();
        command->Quote(quote);
        return command;
    };
}

// A second teacher of subject 1 at level 1, and 250 growth points for subject 1: promoting one
// costs 100.
void TwoTeachers(SchoolTest&, SchoolInfo& s)
{
    s.TeacherInfo().AppendTeacher(1, 1, -30);
    s.TeacherInfo().SetTeachGrow(1, 250.0f);
}
// The school's repute set to repute.
Step ReputeAt(std::int32_t repute)
{
    return [repute](SchoolTest&, SchoolInfo& s) {
        if (repute < s.Repute()) s.DecreaseRepute(s.Repute() - repute);
        else s.IncreaseRepute(repute - s.Repute());
    };
}
// Repute 150, inside the band of 100 to 450 at 20 a point: 250 points, 5000, fit under its ceiling of 400.
void Repute150(SchoolTest& t, SchoolInfo& s) { ReputeAt(150)(t, s); }
void Term(SchoolTest&, SchoolInfo& s) { s.TeachStart(false); }
void TermWithClub(SchoolTest& t, SchoolInfo& s)
{
    Term(t, s);
    s.CorporInfo().AddCorpor(1);
}

void AgeFirst(SchoolTest&, SchoolInfo& s) { s.HardwareInfo().GetHardware(1, 1)->SetState(HardwareState::Aging); }
void AgeSecond(SchoolTest&, SchoolInfo& s) { s.HardwareInfo().GetHardware(1, 2)->SetState(HardwareState::Aging); }
void UpgradeFirst(SchoolTest&, SchoolInfo& s) { s.HardwareInfo().UpgradeHardware(1, 1); }
// The office (kind 2, item 3) is the only one of a kind the school must have.
void SecondOffice(SchoolTest&, SchoolInfo& s)
{
    s.HardwareInfo().BuildHardware(2, 1);
    s.HardwareInfo().GetHardware(2, 4)->SetState(HardwareState::Normal);
}

// Money as a save may hold it, below 0.
Step MoneyAt(std::int64_t money)
{
    return [money](SchoolTest&, SchoolInfo& s) {
        Velmora::Base::Table saved = s.PackTable();
        saved["money"] = money;
        s.Init(&saved);
    };
}
// A loan whose instalment from a save is below 0, enough to take the July bill below nothing.
void NegativeInstalment(SchoolTest&, SchoolInfo& school) { school.LoanStart(-10000, -10000); }

// The item counter loaded at last, as a save may hold it.
Step CounterAt(std::int32_t last)
{
    return [last](SchoolTest&, SchoolInfo& s) {
        Velmora::Base::Table saved = s.HardwareInfo().PackTable();
        saved["ident"] = last;
        s.HardwareInfo().Init(&saved);
    };
}

// An item only a save holds, of kind and level, numbered 9.
Step SavedItem(std::int32_t kind, std::int32_t level, HardwareState state)
{
    return [=](SchoolTest&, SchoolInfo& s) {
        Velmora::Base::Table saved = s.HardwareInfo().PackTable();
        saved["hardware"].push_back({{"days", 0},
                                     {"ident", 9},
                                     {"kind", kind},
                                     {"level", level},
                                     {"state", static_cast<int>(state)},
                                     {"year", 1}});
        s.HardwareInfo().Init(&saved);
    };
}

// The first level of the classroom (kind 1), which the school has two of.
const Velmora::Conf::HardwareLevel& Classroom()
{
    return *Velmora::Conf::ConfManager::Instance().HardwareKinds.Get(1)->HardwareLevels.Get(1);
}

// The sports ground (kind 4) taking no land and built for nothing.
void FreeGround(SchoolTest& t, SchoolInfo&)
{
    const auto& ground = *Velmora::Conf::ConfManager::Instance().HardwareKinds.Get(4);
    t.Patch(ground.area, 0);
    t.Patch(ground.HardwareLevels.Get(1)->build_cost, 0);
}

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
        // No land bounds a kind that takes none: the stock's room does, for every kind. The school has three items.
        {"BuildTheStockFull", Make<BuildHardware>(4, 1, HardwareInfo::kMaxItems - 3), "", 0, FreeGround, nullptr,
         [](const SchoolInfo& s) {
             EXPECT_EQ(s.HardwareInfo().GetHardHareCount(4, true), HardwareInfo::kMaxItems - 3);
             EXPECT_EQ(s.HardwareInfo().Room(), 0);
         }},
        {"BuildPastTheStock", Make<BuildHardware>(4, 1, HardwareInfo::kMaxItems - 2), Refusal::CountError, 0,
         FreeGround},
        {"BuildUnknownLevel", Make<BuildHardware>(3, 7, 1), Refusal::DataError},
        {"BuildStale", Make<BuildHardware>(3, 1, 1), Refusal::MoneyLess, 10000, nullptr, Drain},
        // The counter names one more item and no more.
        {"BuildPastTheLastNumber", Make<BuildHardware>(3, 1, 2), Refusal::CountError, 20000, CounterAt(2147483646)},
        {"BuildTheLastNumber", Make<BuildHardware>(3, 1, 1), "", 10000, CounterAt(2147483646), nullptr,
         [](const SchoolInfo& s) {
             EXPECT_EQ(s.HardwareInfo().BuildIdent(), 2147483647);
             EXPECT_NE(s.HardwareInfo().GetHardware(3, 2147483647), nullptr);
         }},
        {"BuildAtTheTopNumber", Make<BuildHardware>(3, 1, 1), Refusal::CountError, 10000, CounterAt(2147483647)},

        {"LandAllowed", Make<BuyLand>(100), "", 10000, nullptr, nullptr,
         [](const SchoolInfo& s) { EXPECT_EQ(s.Area(), 200); }},
        {"LandMoney", Make<BuyLand>(500), Refusal::MoneyLess, 40000, Drain},
        {"LandUnknown", Make<BuyLand>(123), Refusal::DataError},
        {"LandNegativePrice", Make<BuyLand>(500), Refusal::DataError, 0,
         [](SchoolTest& t, SchoolInfo&) {
             t.Patch(*Velmora::Conf::ConfManager::Instance().SchoolAreas.find(500), -1);
         }},
        // A step of -50 is paid for and adds no land, nor takes any.
        {"LandOfNoArea", Make<BuyLand>(-50), "", 500, nullptr, nullptr,
         [](const SchoolInfo& s) { EXPECT_EQ(s.Area(), 100); }},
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
        // A loan costs nothing, so money below 0 takes it as well.
        {"LoanWithMoneyBelowNothing", [] { return std::make_unique<TakeLoan>(FirstTerm()); }, "", 0, MoneyAt(-1),
         nullptr, [](const SchoolInfo& s) { EXPECT_EQ(s.Money(), 99999); }},
        {"LoanWithTheLeastMoney", [] { return std::make_unique<TakeLoan>(FirstTerm()); }, "", 0,
         MoneyAt(std::numeric_limits<std::int64_t>::min())},

        {"OfferAllowed", Make<PaidOffer>(std::int64_t{20000}, 5), "", 20000, nullptr, nullptr,
         [](const SchoolInfo& s) { EXPECT_EQ(s.Repute(), 55); }},
        {"OfferMoney", Make<PaidOffer>(std::int64_t{60000}, 5), Refusal::MoneyLess, 60000},
        // The money rule refuses a negative payment; a negative gain of repute adds nothing.
        {"OfferNegativePrice", Make<PaidOffer>(std::int64_t{-5}, 5), Refusal::MoneyLess, -5},
        {"OfferNegativeRepute", Make<PaidOffer>(std::int64_t{100}, OfferGain{-5, 3, 0}), "", 100, nullptr, nullptr,
         [](const SchoolInfo& s) {
             EXPECT_EQ(s.Repute(), 50);
             EXPECT_EQ(s.StudentFeel(), 3);
         }},
        {"OfferStale", Make<PaidOffer>(std::int64_t{20000}, 5), Refusal::MoneyLess, 20000, nullptr, Drain},
        {"OfferFeel", Make<PaidOffer>(std::int64_t{100}, OfferGain{0, 3, -2}), "", 100, nullptr, nullptr,
         [](const SchoolInfo& s) {
             EXPECT_EQ(s.StudentFeel(), 3);
             EXPECT_EQ(s.TeacherFeel(), -2);
         }},

        {"HoldAllowed", Make<HoldActivity>(1, std::int64_t{3000}), "", 3000, nullptr, nullptr,
         [](const SchoolInfo& s) { EXPECT_EQ(s.ActivityInfo().GetActive(1), Velmora::Data::ActivityHold::Hold); }},
        {"HoldMoney", Make<HoldActivity>(1, std::int64_t{3000}), Refusal::MoneyLess, 3000, Drain},
        // Funding reads no row of the activity: one the tables lack is funded as any other.
        {"HoldUnknown", Make<HoldActivity>(9, std::int64_t{3000}), "", 3000, nullptr, nullptr,
         [](const SchoolInfo& s) { EXPECT_EQ(s.ActivityInfo().GetActive(9), Velmora::Data::ActivityHold::Hold); }},
        {"HoldStale", Make<HoldActivity>(1, std::int64_t{3000}), Refusal::MoneyLess, 3000, nullptr, Drain},

        {"UpgradeAllowed", Make<UpgradeHardware>(1, 1), "", 5000, nullptr, nullptr,
         [](const SchoolInfo& s) { EXPECT_EQ(s.HardwareInfo().GetHardware(1, 1)->State(), HardwareState::Upgrade); }},
        {"UpgradeMoney", Make<UpgradeHardware>(1, 1), Refusal::MoneyLess, 5000, Drain},
        {"UpgradeAged", Make<UpgradeHardware>(1, 1), Refusal::StateError, 0, AgeFirst},
        {"UpgradeMissing", Make<UpgradeHardware>(1, 9), Refusal::DataError},
        // A library of level 0: the next level is configured, its own price is not.
        {"UpgradeOfALevelTheTablesLack", Make<UpgradeHardware>(3, 9), Refusal::DataError, 0,
         SavedItem(3, 0, HardwareState::Normal)},
        {"UpgradeStale", Make<UpgradeHardware>(1, 1), Refusal::StateError, 0, nullptr, UpgradeFirst},

        {"RenewAllowed", Make<RenewHardware>(1, 1), "", 3000, AgeFirst, nullptr,
         [](const SchoolInfo& s) { EXPECT_EQ(s.HardwareInfo().GetHardware(1, 1)->State(), HardwareState::Renew); }},
        {"RenewMoney", Make<RenewHardware>(1, 1), Refusal::MoneyLess, 3000,
         [](SchoolTest& t, SchoolInfo& s) { AgeFirst(t, s), Drain(t, s); }},
        {"RenewNotAged", Make<RenewHardware>(1, 1), Refusal::StateError},
        {"RenewOfALevelTheTablesLack", Make<RenewHardware>(1, 9), Refusal::DataError, 0,
         SavedItem(1, 9, HardwareState::Aging)},
        {"RenewStale", Make<RenewHardware>(1, 1), Refusal::MoneyLess, 3000, AgeFirst, Drain},

        // Demolishing pays the refund of 1000 and costs nothing.
        {"DemolishAllowed", Make<DemolishHardware>(1, 1), "", 0, nullptr, nullptr,
         [](const SchoolInfo& s) {
             EXPECT_EQ(s.HardwareInfo().GetHardware(1, 1), nullptr);
             EXPECT_EQ(s.Money(), 51000);
         }},
        // A refund the money cannot take changes nothing of it, and the item goes all the same.
        {"DemolishForANegativeRefund", Make<DemolishHardware>(1, 1), "", 0,
         [](SchoolTest& t, SchoolInfo&) { t.Patch(Classroom().destroy_add, -1000); }, nullptr,
         [](const SchoolInfo& s) {
             EXPECT_EQ(s.HardwareInfo().GetHardware(1, 1), nullptr);
             EXPECT_EQ(s.Money(), 50000);
         }},
        {"DemolishWithMoneyAtTheTop", Make<DemolishHardware>(1, 1), "", 0,
         MoneyAt(std::numeric_limits<std::int64_t>::max()), nullptr,
         [](const SchoolInfo& s) {
             EXPECT_EQ(s.HardwareInfo().GetHardware(1, 1), nullptr);
             EXPECT_EQ(s.Money(), std::numeric_limits<std::int64_t>::max());
         }},
        {"DemolishLastOffice", Make<DemolishHardware>(2, 3), Refusal::KindLess},
        // An item of a level the tables lack returns nothing; one of a kind they lack names no rule to keep it by.
        {"DemolishOfALevelTheTablesLack", Make<DemolishHardware>(1, 9), "", 0, SavedItem(1, 9, HardwareState::Normal),
         nullptr, [](const SchoolInfo& s) { EXPECT_EQ(s.HardwareInfo().GetHardware(1, 9), nullptr); }},
        {"DemolishOfAKindTheTablesLack", Make<DemolishHardware>(7, 9), Refusal::DataError, 0,
         SavedItem(7, 1, HardwareState::Normal)},
        {"DemolishBuilding", Make<DemolishHardware>(1, 1), Refusal::StateError, 0, UpgradeFirst},
        {"DemolishStale", Make<DemolishHardware>(2, 3), Refusal::KindLess, 0, SecondOffice,
         [](SchoolTest&, SchoolInfo& s) { s.HardwareInfo().DestroyHardware(2, 4); }},
        // Gone before the apply: no refund is paid for it.
        {"DemolishGone", Make<DemolishHardware>(1, 1), Refusal::DataError, 0, nullptr,
         [](SchoolTest&, SchoolInfo& s) { s.HardwareInfo().DestroyHardware(1, 1); }},

        // The July bill: the starting teachers' wages and the upkeep of the three items, 3300; a running loan adds its
        // instalment.
        {"BillAllowed", Quoted(Make<PayBill>(7), 3300), "", 3300, nullptr, nullptr,
         [](const SchoolInfo& s) { EXPECT_FALSE(s.ExpendFlag()); }},
        {"BillMoney", Make<PayBill>(7), Refusal::MoneyLess, 3300, Empty},
        {"BillMonth", Make<PayBill>(13), Refusal::DataError},
        {"BillLoanPaid", Make<PayBill>(7), "", 3400, Loan, nullptr,
         [](const SchoolInfo& s) { EXPECT_EQ(s.RestLoan(), 1100); }},
        {"BillStale", Quoted(Make<PayBill>(7), 3300), Refusal::PriceChanged, 3400, nullptr, Loan},
        // A total below nothing is paid as nothing, whatever the money; the instalment is booked,
        // and this one, all that is owed, ends the loan.
        {"BillBelowNothing", Quoted(Make<PayBill>(7), 0), "", 0, NegativeInstalment, nullptr,
         [](const SchoolInfo& s) {
             EXPECT_FALSE(s.ExpendFlag());
             EXPECT_TRUE(s.CanLoan());
         }},
        {"BillBelowNothingWithMoneyBelowNothing", Make<PayBill>(7), "", 0,
         [](SchoolTest& t, SchoolInfo& s) { MoneyAt(-1)(t, s), NegativeInstalment(t, s); }},
        {"BillWithMoneyBelowNothing", Make<PayBill>(7), Refusal::MoneyLess, 3300, MoneyAt(-1)},

        {"IncidentPaid", Make<ChooseIncident>(1, 500, 1), "", 500},
        {"IncidentIncome", Make<ChooseIncident>(1, -500, 1), "", 0, nullptr, nullptr,
         [](const SchoolInfo& s) { EXPECT_EQ(s.Money(), 50500); }},
        {"IncidentMoney", Make<ChooseIncident>(1, 500, 1), Refusal::MoneyLess, 500, Empty},
        {"IncidentStale", Make<ChooseIncident>(1, 5000, 1), Refusal::MoneyLess, 5000, nullptr, Drain},

        // A teacher of level 1 for subject 1, born in year -30, for 2000 in all.
        {"HireAllowed", Make<HireCandidate>(Candidate{1, 1, 1, -30, false, 0, 2000}), "", 2000, nullptr, nullptr,
         [](const SchoolInfo& s) { EXPECT_EQ(s.TeacherInfo().TotalCount(), Teachers() + 1); }},
        {"HireGroup", Make<HireCandidate>(Candidate{4, 1, 1, 0, true, 3, 0}), "", 0, nullptr, nullptr,
         [](const SchoolInfo& s) { EXPECT_EQ(s.TeacherInfo().TotalCount(), Teachers() + 3); }},
        {"HireMoney", Make<HireCandidate>(Candidate{1, 1, 1, -30, false, 0, 2000}), Refusal::MoneyLess, 2000, Drain},
        {"HireNegativePrice", Make<HireCandidate>(Candidate{1, 1, 1, -30, false, 0, -1}), Refusal::MoneyLess, -1},
        {"HireStale", Make<HireCandidate>(Candidate{1, 1, 1, -30, false, 0, 2000}), Refusal::MoneyLess, 2000, nullptr,
         Empty},

        {"ReceiveAllowed", Make<Receive>(std::int64_t{700}), "", 0, nullptr, nullptr,
         [](const SchoolInfo& s) { EXPECT_EQ(s.Money(), 50700); }},
        // Income below nothing adds nothing.
        {"ReceiveNegative", Make<Receive>(std::int64_t{-700}), ""},
        {"ReceiveWithMoneyBelowNothing", Make<Receive>(std::int64_t{700}), "", 0, MoneyAt(-1), nullptr,
         [](const SchoolInfo& s) { EXPECT_EQ(s.Money(), 699); }},

        // Level 1 shares for 5 repute; a negative reward adds nothing.
        {"ShareAllowed", Make<ShareReward>(), "", 0, nullptr, nullptr,
         [](const SchoolInfo& s) { EXPECT_EQ(s.Repute(), 55); }},
        {"ShareNegative", Make<ShareReward>(), "", 0, ShareAdd(-5), nullptr,
         [](const SchoolInfo& s) { EXPECT_EQ(s.Repute(), 50); }},

        {"BatchAllowed", Make<UpgradeHardwareBatch>(1, 1, 2), "", 10000, nullptr, nullptr,
         [](const SchoolInfo& s) { EXPECT_EQ(s.HardwareInfo().GetHardHareCount(1, 1, HardwareState::Upgrade), 2); }},
        {"BatchMoney", Make<UpgradeHardwareBatch>(1, 1, 2), Refusal::MoneyLess, 10000, Drain},
        {"BatchTooMany", Make<UpgradeHardwareBatch>(1, 1, 3), Refusal::CountError},
        {"BatchNoneReady", Make<UpgradeHardwareBatch>(1, 1, 1), Refusal::StateError, 0,
         [](SchoolTest& t, SchoolInfo& s) { AgeFirst(t, s), AgeSecond(t, s); }},
        {"BatchStale", Make<UpgradeHardwareBatch>(1, 1, 2), Refusal::CountError, 0, nullptr, UpgradeFirst},

        {"RenewAllAllowed", Quoted(Make<RenewAllHardware>(), 3000), "", 3000, AgeFirst, nullptr,
         [](const SchoolInfo& s) { EXPECT_EQ(s.HardwareInfo().GetHardware(1, 1)->State(), HardwareState::Renew); }},
        {"RenewAllMoney", Make<RenewAllHardware>(), Refusal::MoneyLess, 3000,
         [](SchoolTest& t, SchoolInfo& s) { AgeFirst(t, s), Drain(t, s); }},
        {"RenewAllNothingAged", Make<RenewAllHardware>(), Refusal::StateError},
        {"RenewAllNothingRenewable", Make<RenewAllHardware>(), Refusal::StateError, 0,
         SavedItem(1, 9, HardwareState::Aging)},
        // A second item aged after the player saw the price of one.
        {"RenewAllStale", Quoted(Make<RenewAllHardware>(), 3000), Refusal::PriceChanged, 6000, AgeFirst,
         [](SchoolTest&, SchoolInfo& s) { s.HardwareInfo().GetHardware(1, 2)->SetState(HardwareState::Aging); }},

        // Promotion is paid in growth points, not money: two cost twice one's 100.
        {"PromoteAllowed", [] { return std::make_unique<PromoteTeachers>(1, Level(1), 2); }, "", 0, TwoTeachers,
         nullptr,
         [](const SchoolInfo& s) {
             EXPECT_FLOAT_EQ(s.TeacherInfo().GetTeachGrow(1), 50.0f);
             EXPECT_EQ(s.TeacherInfo().SubjectLevelCount(1, 2), 2);
         }},
        {"PromotePoints", [] { return std::make_unique<PromoteTeachers>(1, Level(1), 2); }, Refusal::CountError, 0,
         [](SchoolTest& t, SchoolInfo& s) { TwoTeachers(t, s), s.TeacherInfo().SetTeachGrow(1, 199.0f); }},
        {"PromoteTop", [] { return std::make_unique<PromoteTeachers>(1, Level(3), 1); }, Refusal::StateError},
        // A cost of 0 promotes nobody, however many points there are.
        {"PromoteAtNoCost", [] { return std::make_unique<PromoteTeachers>(1, Level(1), 1); }, Refusal::CountError, 0,
         [](SchoolTest& t, SchoolInfo& s) { TwoTeachers(t, s), t.Patch(Level(1).cost, 0); }},
        // A negative cost divides negative points into promotions, each of which adds to the points.
        {"PromoteNegativeCost", [] { return std::make_unique<PromoteTeachers>(1, Level(1), 2); }, "", 0,
         [](SchoolTest& t, SchoolInfo& s) {
             TwoTeachers(t, s);
             s.TeacherInfo().SetTeachGrow(1, -250.0f);
             t.Patch(Level(1).cost, -100);
         },
         nullptr,
         [](const SchoolInfo& s) {
             EXPECT_FLOAT_EQ(s.TeacherInfo().GetTeachGrow(1), -50.0f);
             EXPECT_EQ(s.TeacherInfo().SubjectLevelCount(1, 2), 2);
         }},
        // Points far below the integer range count as its bottom.
        {"PromotePointsBelowTheRange", [] { return std::make_unique<PromoteTeachers>(1, Level(1), 2); }, "", 0,
         [](SchoolTest& t, SchoolInfo& s) {
             TwoTeachers(t, s);
             s.TeacherInfo().SetTeachGrow(1, -3.0e9f);
             t.Patch(Level(1).cost, -100);
         },
         nullptr, [](const SchoolInfo& s) { EXPECT_EQ(s.TeacherInfo().SubjectLevelCount(1, 2), 2); }},
        {"PromoteStale", [] { return std::make_unique<PromoteTeachers>(1, Level(1), 2); }, Refusal::CountError, 0,
         TwoTeachers, [](SchoolTest&, SchoolInfo& s) { s.TeacherInfo().RemoveTeacher(1, 1); }},

        // The fee is 500; the others' mood falls by the level's fire_feel of 5.
        {"DismissAllowed", [] { return std::make_unique<DismissTeacher>(1, Level(1)); }, "", 500, TwoTeachers, nullptr,
         [](const SchoolInfo& s) {
             EXPECT_EQ(s.TeacherInfo().SubjectCount(1), 1);
             EXPECT_EQ(s.TeacherFeel(), -5);
         }},
        {"DismissMoney", [] { return std::make_unique<DismissTeacher>(1, Level(1)); }, Refusal::MoneyLess, 500,
         [](SchoolTest& t, SchoolInfo& s) { TwoTeachers(t, s), Empty(t, s); }},
        {"DismissLastCompulsory", [] { return std::make_unique<DismissTeacher>(1, Level(1)); }, Refusal::TeacherLess2,
         500},
        {"DismissNoneOfLevel", [] { return std::make_unique<DismissTeacher>(1, Level(2)); }, Refusal::StateError, 1000},
        {"DismissStale", [] { return std::make_unique<DismissTeacher>(1, Level(1)); }, Refusal::TeacherLess2, 500,
         TwoTeachers, [](SchoolTest&, SchoolInfo& s) { s.TeacherInfo().RemoveTeacher(1, 1); }},

        {"PublicityAllowed", Make<SpendPublicity>(std::int64_t{5000}), "", 5000, Repute150, nullptr,
         [](const SchoolInfo& s) { EXPECT_EQ(s.Repute(), 400); }},
        {"PublicityMoney", Make<SpendPublicity>(std::int64_t{2000}), Refusal::MoneyLess, 2000,
         [](SchoolTest& t, SchoolInfo& s) { Repute150(t, s), Drain(t, s); }},
        // One point past the ceiling less the repute held, well under the ceiling less the band's floor.
        {"PublicityCeiling", Make<SpendPublicity>(std::int64_t{5020}), Refusal::CountError, 5020, Repute150},
        {"PublicityNegative", Make<SpendPublicity>(std::int64_t{-20}), Refusal::MoneyLess, -20},
        // A band of negative price per point: the money is paid for a negative raise, which adds nothing.
        {"PublicityNegativePrice", Make<SpendPublicity>(std::int64_t{1000}), "", 1000,
         [](SchoolTest& t, SchoolInfo& s) {
             ReputeAt(-100)(t, s);
             t.Patch(Velmora::Conf::ConfManager::Instance().SchoolReputes.front()->money_point, -10);
         },
         nullptr, [](const SchoolInfo& s) { EXPECT_EQ(s.Repute(), -100); }},
        // At the ceiling nothing more can be bought, and nothing may be spent; past it not even that.
        {"PublicityNothingAtTheCeiling", Make<SpendPublicity>(std::int64_t{0}), "", 0, ReputeAt(400), nullptr,
         [](const SchoolInfo& s) { EXPECT_EQ(s.Repute(), 400); }},
        {"PublicityAPointAtTheCeiling", Make<SpendPublicity>(std::int64_t{20}), Refusal::CountError, 20, ReputeAt(400)},
        {"PublicityNothingPastTheCeiling", Make<SpendPublicity>(std::int64_t{0}), Refusal::CountError, 0,
         ReputeAt(410)},
        // The band below 0 has no ceiling (0): any sum the school can pay buys its points.
        {"PublicityWithoutACeiling", Make<SpendPublicity>(std::int64_t{20000}), "", 20000, ReputeAt(-100), nullptr,
         [](const SchoolInfo& s) { EXPECT_EQ(s.Repute(), 1900); }},
        {"PublicityPastTheTopWithoutACeiling", Make<SpendPublicity>(std::int64_t{30000000000}), "", 30000000000,
         [](SchoolTest& t, SchoolInfo& s) { ReputeAt(-100)(t, s), s.IncreaseMoney(30000000000); }, nullptr,
         [](const SchoolInfo& s) { EXPECT_EQ(s.Repute(), std::numeric_limits<std::int32_t>::max()); }},
        {"PublicityStale", Make<SpendPublicity>(std::int64_t{5000}), Refusal::CountError, 5000, Repute150,
         [](SchoolTest&, SchoolInfo& s) { s.IncreaseRepute(1); }},

        {"FoundClubAllowed", MakeOf<FoundClub>(Club), "", 0, Term, nullptr,
         [](const SchoolInfo& s) { EXPECT_TRUE(s.CorporInfo().HasExist(1)); }},
        {"FoundClubNoTerm", MakeOf<FoundClub>(Club), Refusal::TeachLimit},
        {"FoundClubExists", MakeOf<FoundClub>(Club), Refusal::StateError, 0, TermWithClub},
        {"FoundClubStale", MakeOf<FoundClub>(Club), Refusal::TeachLimit, 0, Term,
         [](SchoolTest&, SchoolInfo& s) { s.TeachStop(); }},

        {"DismissClubAllowed", MakeOf<DismissClub>(Club), "", 0, TermWithClub, nullptr,
         [](const SchoolInfo& s) { EXPECT_FALSE(s.CorporInfo().HasExist(1)); }},
        {"DismissClubNone", MakeOf<DismissClub>(Club), Refusal::StateError, 0, Term},
        {"DismissClubNoTerm", MakeOf<DismissClub>(Club), Refusal::TeachLimit, 0,
         [](SchoolTest&, SchoolInfo& s) { s.CorporInfo().AddCorpor(1); }},
        {"DismissClubStale", MakeOf<DismissClub>(Club), Refusal::StateError, 0, TermWithClub,
         [](SchoolTest&, SchoolInfo& s) { s.CorporInfo().DelCorpor(1); }},

        {"AdoptAllowed", MakeOf<AdoptPolicy>(Study), "", 5000, nullptr, nullptr,
         [](const SchoolInfo& s) { EXPECT_TRUE(s.PolicyInfo().HasExist(2)); }},
        {"AdoptMoney", MakeOf<AdoptPolicy>(Study), Refusal::MoneyLess, 5000, Drain},
        {"AdoptInForce", MakeOf<AdoptPolicy>(Study), Refusal::StateError, 5000,
         [](SchoolTest&, SchoolInfo& s) { s.PolicyInfo().SetPolicy(2, 30); }},
        {"AdoptUnlisted", MakeOf<AdoptPolicy>(Routine), Refusal::DataError},
        {"AdoptStale", MakeOf<AdoptPolicy>(Study), Refusal::MoneyLess, 5000, nullptr, Drain},

        {"CancelAllowed", MakeOf<CancelPolicy>(Study), "", 0,
         [](SchoolTest&, SchoolInfo& s) { s.PolicyInfo().SetPolicy(2, 30); }, nullptr,
         [](const SchoolInfo& s) { EXPECT_FALSE(s.PolicyInfo().HasExist(2)); }},
        {"CancelNotInForce", MakeOf<CancelPolicy>(Study), Refusal::StateError},
        {"CancelStale", MakeOf<CancelPolicy>(Study), Refusal::StateError, 0,
         [](SchoolTest&, SchoolInfo& s) { s.PolicyInfo().SetPolicy(2, 30); },
         [](SchoolTest&, SchoolInfo& s) { s.PolicyInfo().DelPolicy(2); }},

        // A new name costs repute, no money.
        {"RenameAllowed", Make<RenameSchool>(std::string("青山"), 5, true), "", 0, nullptr, nullptr,
         [](const SchoolInfo& s) {
             EXPECT_EQ(s.Name(), "青山高中");
             EXPECT_EQ(s.Repute(), 45);
             EXPECT_TRUE(s.Check());
         }},
        {"RenameSame", Make<RenameSchool>(std::string("青山"), 5, true), Refusal::StateError, 0,
         [](SchoolTest&, SchoolInfo& s) { s.ChangeName("青山高中"); }},
        {"RenameEmpty", Make<RenameSchool>(std::string(), 5, true), Refusal::DataError},
        // A negative cost takes no repute, and the school is renamed.
        {"RenameNegativeCost", Make<RenameSchool>(std::string("青山"), -5, false), "", 0, nullptr, nullptr,
         [](const SchoolInfo& s) {
             EXPECT_EQ(s.Name(), "青山高中");
             EXPECT_EQ(s.Repute(), 50);
         }},
        {"RenameStale", Make<RenameSchool>(std::string("青山"), 5, true), Refusal::StateError, 0, nullptr,
         [](SchoolTest&, SchoolInfo& s) { s.ChangeName("青山高中"); }},

        {"ChannelAllowed", Make<OpenChannel>(1), "", 1000, nullptr, nullptr,
         [](const SchoolInfo& s) { EXPECT_TRUE(s.TeacherInfo().IsEmploy(1)); }},
        {"ChannelMoney", Make<OpenChannel>(1), Refusal::MoneyLess, 1000, Empty},
        {"ChannelOpen", Make<OpenChannel>(1), Refusal::StateError, 0,
         [](SchoolTest&, SchoolInfo& s) { s.TeacherInfo().StartEmploy(1); }},
        {"ChannelUnknown", Make<OpenChannel>(9), Refusal::DataError},
        {"ChannelStale", Make<OpenChannel>(1), Refusal::MoneyLess, 1000, nullptr, Empty},

        {"CloseChannelAllowed", Make<CloseChannel>(1), "", 0,
         [](SchoolTest&, SchoolInfo& s) { s.TeacherInfo().StartEmploy(1); }, nullptr,
         [](const SchoolInfo& s) { EXPECT_FALSE(s.TeacherInfo().IsEmploy(1)); }},
        {"CloseChannelClosed", Make<CloseChannel>(1), Refusal::StateError},
        {"CloseChannelStale", Make<CloseChannel>(1), Refusal::StateError, 0,
         [](SchoolTest&, SchoolInfo& s) { s.TeacherInfo().StartEmploy(1); },
         [](SchoolTest&, SchoolInfo& s) { s.TeacherInfo().StopEmploy(1); }},

        // The level 1 school's first sponsor gives 1000, once a month.
        {"SponsorAllowed", Make<SeekSponsor>(1), "", 0, nullptr, nullptr,
         [](const SchoolInfo& s) { EXPECT_FALSE(s.ActivityInfo().CanSponsor()); }},
        {"SponsorAsked", Make<SeekSponsor>(1), Refusal::StateError, 0,
         [](SchoolTest&, SchoolInfo& s) { s.ActivityInfo().SetSponsorFlag(true); }},
        {"SponsorUnknownTier", Make<SeekSponsor>(9), Refusal::DataError},
        {"SponsorStale", Make<SeekSponsor>(1), Refusal::StateError, 0, nullptr,
         [](SchoolTest&, SchoolInfo& s) { s.ActivityInfo().SetSponsorFlag(true); }},

        {"EnrolAllowed", Make<StartEnrol>(3000, 2, 120, 0.5f), "", 3000, nullptr, nullptr,
         [](const SchoolInfo& s) {
             EXPECT_TRUE(s.EnrollInfo().EnrollFlag());
             EXPECT_EQ(s.EnrollInfo().PlanCount(), 120);
         }},
        {"EnrolMoney", Make<StartEnrol>(3000, 2, 120, 0.5f), Refusal::MoneyLess, 3000, Drain},
        // A plan below nothing starts a campaign that takes nobody; a negative spend is refused by the money rule.
        {"EnrolNegativePlan", Make<StartEnrol>(3000, 2, -1, 0.5f), "", 3000, nullptr, nullptr,
         [](const SchoolInfo& s) { EXPECT_EQ(s.EnrollInfo().PlanCount(), -1); }},
        {"EnrolNegativeSpend", Make<StartEnrol>(-3000, 2, 120, 0.5f), Refusal::MoneyLess, -3000},
        // The plan screen closes only on a confirmed plan: the free spend passes with money below 0.
        {"EnrolFreeWithMoneyBelowNothing", Make<StartEnrol>(0, 2, 120, 0.5f), "", 0, MoneyAt(-1), nullptr,
         [](const SchoolInfo& s) { EXPECT_TRUE(s.EnrollInfo().EnrollFlag()); }},
        {"EnrolStale", Make<StartEnrol>(3000, 2, 120, 0.5f), Refusal::MoneyLess, 3000, nullptr, Drain},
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
    const bool loan =
        c.name == "LoanAllowed" || c.name == "LoanWithMoneyBelowNothing" || c.name == "LoanWithTheLeastMoney";
    const bool receive = c.name == "ReceiveAllowed" || c.name == "ReceiveWithMoneyBelowNothing";
    const std::int64_t income = loan                          ? 100000
                                : c.name == "DemolishAllowed" ? 1000
                                : c.name == "IncidentIncome"  ? 500
                                : receive                     ? 700
                                : c.name == "SponsorAllowed"  ? 1000
                                                              : 0;
    EXPECT_EQ(school.Money(), before.money - c.cost + income);
    if (c.changed) c.changed(school);
}

using DemolishHardwareTest = SchoolTest;

// The refund is paid while the item still stands, and the item goes after.
TEST_F(DemolishHardwareTest, TheRefundIsPaidBeforeTheItemGoes)
{
    std::vector<bool> standing;
    school.OnMoneyChange.Add(
        [&](std::int64_t) { standing.push_back(school.HardwareInfo().GetHardware(1, 1) != nullptr); });
    ASSERT_TRUE(DemolishHardware(1, 1).Apply(school));
    EXPECT_EQ(standing, std::vector<bool>{true});
    EXPECT_EQ(school.HardwareInfo().GetHardware(1, 1), nullptr);
}

// Wages, upkeep, living cost and instalment each fit 32 bits; their sum need not.
TEST(MonthBillTest, PartsAreSummedInSixtyFourBits)
{
    constexpr std::int64_t most = std::numeric_limits<std::int32_t>::max();
    const MonthBill bill{most, most, most, most};
    EXPECT_EQ(bill.Total(), 4 * most);
}

INSTANTIATE_TEST_SUITE_P(Commands, PlayerCommandTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

} // namespace
