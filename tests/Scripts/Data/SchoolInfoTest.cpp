/*
 * Checks a SchoolInfo through its public methods and the change events it raises: guarded amounts,
 * loans, prestige and level, new games, saved tables and daily growth. The fixture builds one
 * school on its base's clock, and Record() turns events into lines of text in a shared log, so
 * content and order are compared together. Setup steps raise events too, so a test clears the log
 * before the step it looks at. Days pass through clock.NextDay(), and they change the classes only
 * while a term runs. States the guarded methods refuse to produce, such as money below 0, come in
 * by altering a packed table and loading it with Init().
 */
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "Scripts/Base/TableValue.h"
#include "Scripts/Data/GradeInfo.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/StudentInfo.h"
#include "Scripts/Data/TeacherInfo.h"

using namespace Velmora::Data;
using Velmora::Base::Table;

namespace {

// GoogleTest builds a new fixture for each test, so neither the school nor the log carries over
// between tests.
class SchoolInfoTest : public ModelTest::ModelTestBase {
protected:
    SchoolInfo school{clock};
    std::vector<std::string> events;

    // Handlers run while the school is changing, so the log keeps the order in which the changes
    // were reported. Subscribe before the step under test; what happened earlier is not in the
    // log.
    void Record()
    {
        school.OnMoneyChange.Add([this](std::int64_t v) { events.push_back("money " + std::to_string(v)); });
        school.OnReputeChange.Add([this](std::int32_t v) { events.push_back("repute " + std::to_string(v)); });
        school.OnAreaChange.Add([this](std::int32_t v) { events.push_back("area " + std::to_string(v)); });
        school.OnPrestigeChange.Add([this](std::int32_t v) { events.push_back("prestige " + std::to_string(v)); });
        // The argument is the level before the change, while Level() read inside the handler is
        // already the new one. "level 1 now 2" therefore also proves that the level is stored
        // before the event is raised.
        school.OnLevelChange.Add([this](std::int32_t v) {
            events.push_back("level " + std::to_string(v) + " now " + std::to_string(school.Level()));
        });
    }

    // A class 1 of n level-1 students, recruited in the year before.
    GradeInfo& FirstYearClass(int n)
    {
        // The order matters: EnterEnroll() opens class 0, the students join it, and EnterNewYear()
        // moves it up to class 1. Without the move there would be no class 1 to dereference on
        // return.
        auto& students = school.StudentInfo();
        students.EnterEnroll();
        students.AppendStudent(0, 1, StudentSkill::None, n);
        students.EnterNewYear();
        return *students.GetGradeInfo(1, true);
    }
};

// One guarded call: op names the quantity and the direction, start is the value before it, and
// events holds just what the call itself raises.
struct GuardCase {
    const char* op;
    std::int64_t start;
    std::int64_t amount;
    bool result;
    std::int64_t after;
    std::vector<std::string> events;
};

TEST_F(SchoolInfoTest, MoneyReputeAndAreaGuards)
{
    // The guards differ by quantity. An amount of 0 succeeds silently for money and repute but is
    // refused for area; amounts below 0 are refused throughout. Money and area cannot be taken
    // below 0, whereas repute can: 10 less 30 gives -20. A refused call changes nothing and raises
    // nothing.
    const GuardCase cases[] = {
        {"money-", 100, 0, true, 100, {}},
        {"money-", 100, -5, false, 100, {}},
        {"money-", 100, 101, false, 100, {}},
        {"money-", 100, 100, true, 0, {"money 0"}},
        {"money+", 100, 0, true, 100, {}},
        {"money+", 100, -1, false, 100, {}},
        {"money+", 100, 5'000'000'000LL, true, 5'000'000'100LL, {"money 5000000100"}},
        {"repute+", 10, 0, true, 10, {}},
        {"repute+", 10, -1, false, 10, {}},
        {"repute+", 10, 5, true, 15, {"repute 15"}},
        {"repute-", 10, -1, false, 10, {}},
        {"repute-", 10, 30, true, -20, {"repute -20"}},
        {"area+", 5, 0, false, 5, {}},
        {"area+", 5, -3, false, 5, {}},
        {"area+", 5, 3, true, 8, {"area 8"}},
        {"area-", 5, 0, false, 5, {}},
        {"area-", 5, 10, false, 5, {}},
        {"area-", 5, 5, true, 0, {"area 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " " + std::to_string(c.start) + " by " + std::to_string(c.amount));
        // A new school for each row keeps one row's amounts out of the next.
        SchoolInfo s(clock);
        const std::string op = c.op;
        std::vector<std::string> seen;
        s.OnMoneyChange.Add([&](std::int64_t v) { seen.push_back("money " + std::to_string(v)); });
        s.OnReputeChange.Add([&](std::int32_t v) { seen.push_back("repute " + std::to_string(v)); });
        s.OnAreaChange.Add([&](std::int32_t v) { seen.push_back("area " + std::to_string(v)); });
        // rfind(prefix, 0) == 0 tests for a leading word, so "money-" and "money+" are both seeded
        // here. Seeding goes through the increase methods and raises events, which is why the log
        // is cleared afterwards.
        if (op.rfind("money", 0) == 0) s.IncreaseMoney(c.start);
        if (op.rfind("repute", 0) == 0) s.IncreaseRepute(static_cast<std::int32_t>(c.start));
        if (op.rfind("area", 0) == 0) s.IncreaseArea(static_cast<std::int32_t>(c.start));
        seen.clear();

        bool result = false;
        std::int64_t after = 0;
        // Meant for the repute and area rows. The money rows pass c.amount itself, as
        // 5,000,000,000 does not fit in 32 bits.
        const auto amount32 = static_cast<std::int32_t>(c.amount);
        // The comma keeps both assignments under the one if and reads the balance only after the
        // call has finished.
        if (op == "money-") result = s.DecreaseMoney(c.amount), after = s.Money();
        if (op == "money+") result = s.IncreaseMoney(c.amount), after = s.Money();
        if (op == "repute+") result = s.IncreaseRepute(amount32), after = s.Repute();
        if (op == "repute-") result = s.DecreaseRepute(amount32), after = s.Repute();
        if (op == "area+") result = s.IncreaseArea(amount32), after = s.Area();
        if (op == "area-") result = s.DecreaseArea(amount32), after = s.Area();
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(after, c.after);
        EXPECT_EQ(seen, c.events);
    }
}

// A save may hold money below 0: a payment of nothing still goes through, any other is refused.
TEST_F(SchoolInfoTest, MoneyBelowZeroPaysNothingButACostOfNothing)
{
    // IncreaseMoney() refuses amounts below 0, so such a balance has to be loaded. The minimum is
    // the sharper case: taking even 1 from it would overflow 64 bits.
    for (const std::int64_t money : {std::int64_t{-1}, std::numeric_limits<std::int64_t>::min()}) {
        SCOPED_TRACE(money);
        Table saved = school.PackTable();
        saved["money"] = money;
        school.Init(&saved);
        Record();
        EXPECT_TRUE(school.DecreaseMoney(0));
        EXPECT_FALSE(school.DecreaseMoney(1));
        EXPECT_FALSE(school.DecreaseMoney(-1));
        EXPECT_EQ(school.Money(), money);
        EXPECT_TRUE(events.empty());
    }
}

TEST_F(SchoolInfoTest, AmountsBeyondTheirRangeSaturate)
{
    // Only 5 is left below the top, so adding 100 stops at INT64_MAX and still counts as a
    // success.
    school.IncreaseMoney(INT64_MAX - 5);
    EXPECT_TRUE(school.IncreaseMoney(100));
    EXPECT_EQ(school.Money(), INT64_MAX);
    school.IncreaseArea(INT32_MAX);
    school.IncreaseArea(INT32_MAX);
    EXPECT_EQ(school.Area(), INT32_MAX);
    // INT32_MIN has no positive counterpart in 32 bits, so the loss stops at INT32_MAX and repute
    // ends one above the type's minimum.
    school.AddValue(ValueType::Repute, INT32_MIN);
    EXPECT_EQ(school.Repute(), -INT32_MAX);
}

TEST_F(SchoolInfoTest, AddValueRoutesByType)
{
    Record();
    school.IncreaseMoney(30);
    events.clear();
    // A cost larger than the balance is refused whole: 30 is not reduced to 0.
    school.AddValue(ValueType::Money, -50);
    EXPECT_EQ(school.Money(), 30);
    EXPECT_TRUE(events.empty());
    school.AddValue(ValueType::Money, 50);
    EXPECT_EQ(events, std::vector<std::string>{"money 80"});

    // A repute gain leaves prestige alone even when the new band carries more; a loss recomputes.
    events.clear();
    school.AddValue(ValueType::Repute, 150);
    EXPECT_EQ(events, std::vector<std::string>{"repute 150"});
    EXPECT_EQ(school.Prestige(), 0);
    EXPECT_EQ(school.Level(), 1);
    events.clear();
    // 140 is still in the band worth 80, so this loss raises prestige from 0 to 80: the recompute
    // picks up what the earlier gain had left out.
    school.AddValue(ValueType::Repute, -10);
    EXPECT_EQ(events, (std::vector<std::string>{"repute 140", "prestige 80"}));

    school.AddValue(ValueType::StudentFeel, -4);
    school.AddValue(ValueType::TeacherFeel, 6);
    school.AddValue(ValueType::OrganizeFeel, 2);
    EXPECT_EQ(school.GetValue(ValueType::StudentFeel, -1, -1), -4);
    EXPECT_EQ(school.GetValue(ValueType::TeacherFeel, -1, -1), 6);
    EXPECT_EQ(school.GetValue(ValueType::OrganizeFeel, -1, -1), 2);

    // An unknown type is ignored. Comparing whole packed tables shows that no saved value moved,
    // not just the ones with a getter.
    const Table before = school.PackTable();
    school.AddValue(7, 99);
    EXPECT_EQ(school.PackTable(), before);
    EXPECT_EQ(school.GetValue(7, -1, -1), 0);

    // The student quantities reach the growing classes.
    GradeInfo& grade = FirstYearClass(4);
    school.AddValue(ValueType::StudentQualt, 12);
    EXPECT_FLOAT_EQ(grade.GetQualtPoint(), 12.0f);
    EXPECT_EQ(school.GetValue(ValueType::StudentEmotn, 1, 1), 0);
}

TEST_F(SchoolInfoTest, LoanIsRepaidInInstalmentsAndTheLastOneTakesTheRest)
{
    int completed = 0;
    school.OnLoanCompleted.Add([&] { ++completed; });
    school.LoanStart(1000, 300);
    EXPECT_FALSE(school.CanLoan());
    std::vector<std::int32_t> fees;
    for (int i = 0; i < 4; ++i) {
        // The fee has to be read before paying, since it depends on what is still owed: 1000, 700,
        // 400, then 100, where the last fee shrinks to the rest.
        fees.push_back(school.GetLoanFee());
        school.PayLoanFee();
    }
    EXPECT_EQ(fees, (std::vector<std::int32_t>{300, 300, 300, 100}));
    EXPECT_EQ(school.RestLoan(), 0);
    EXPECT_EQ(school.MonthLoan(), 0);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(school.CanLoan());
    // With nothing owed, a further payment does not report completion again.
    school.PayLoanFee();
    EXPECT_EQ(completed, 1);
}

// An instalment below 0, as a save may hold it, raises what is owed, up to the top of its range; one
// that reaches the rest ends the loan.
TEST_F(SchoolInfoTest, AnInstalmentBelowZeroRaisesTheRestUpToItsTop)
{
    int completed = 0;
    school.OnLoanCompleted.Add([&] { ++completed; });
    // Paying -5 would bring the rest to 4 above the 32-bit maximum, so it stops at the maximum and
    // the loan stays open.
    school.LoanStart(std::numeric_limits<std::int32_t>::max() - 1, -5);
    school.PayLoanFee();
    EXPECT_EQ(school.RestLoan(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(school.MonthLoan(), -5);
    // Starting again replaces the open loan. An instalment of -1000 reaches a rest of -1000, so
    // the loan ends; the count of 1 shows that the first payment completed nothing.
    school.LoanStart(-1000, -1000);
    school.PayLoanFee();
    EXPECT_EQ(school.RestLoan(), 0);
    EXPECT_EQ(school.MonthLoan(), 0);
    EXPECT_EQ(completed, 1);
}

TEST_F(SchoolInfoTest, CalcPrestigeStoresPrestigeThenLevelAndReportsThePreviousLevel)
{
    Record();
    // Ten level-1 teachers give prestige 100, the limit of level 2.
    school.TeacherInfo().AppendTeachers(1, 1, 9);
    events.clear();
    school.TeacherInfo().AppendTeacher(1, 2, -30);
    EXPECT_EQ(events, (std::vector<std::string>{"prestige 100", "level 1 now 2"}));

    // Prestige unchanged but the stored level disagrees with the table: only the level moves.
    Table saved = school.PackTable();
    saved["name"] = "校";
    // Init() keeps the stored level as it is, although prestige 100 belongs to level 2.
    // CalcPrestige() then corrects it and, with prestige unchanged, raises no prestige event.
    saved["level"] = 3;
    school.Init(&saved);
    events.clear();
    school.CalcPrestige();
    EXPECT_EQ(events, std::vector<std::string>{"level 3 now 2"});

    // The level follows prestige down as well.
    events.clear();
    school.TeacherInfo().RemoveTeacher(1, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"prestige 90", "level 2 now 1"}));
}

TEST_F(SchoolInfoTest, PrestigeIsFlooredAtZeroAndTheTeacherPartIsCapped)
{
    // The floor applies to the sum and not to its parts: the repute part stays -20, so ten
    // teachers worth 200 later give 180. The cap of 150 applies to the teacher score alone, as
    // prestige still counts the full 200.
    school.AddValue(ValueType::Repute, -5);
    EXPECT_EQ(school.GetPrestige(PrestigeType::Repute), -20);
    EXPECT_EQ(school.Prestige(), 0);

    school.TeacherInfo().AppendTeachers(3, 1, 10);
    EXPECT_EQ(school.GetPrestige(PrestigeType::Teacher), 200);
    EXPECT_EQ(school.GetScore(PrestigeType::Teacher), 150);
    EXPECT_EQ(school.Prestige(), 180);
    EXPECT_EQ(school.CalcScore(), 150 - 3);
    EXPECT_EQ(school.GetScore(99), 0);
}

TEST_F(SchoolInfoTest, ConfiguredAmountsScaleWithPeople)
{
    FirstYearClass(5);
    school.TeacherInfo().AppendTeachers(1, 1, 2);
    EXPECT_EQ(school.GetMoney(MoneyType::Type1), 1250);
    EXPECT_EQ(school.GetMoney(MoneyType::Type2), 100);
    EXPECT_EQ(school.GetMoney(MoneyType::Type101), 777);
    EXPECT_EQ(school.GetMoney(MoneyType::Type202), 0);
    // LiveFee 10 x 22 days x 5 students of class 1; classes 2 and 3 are empty.
    EXPECT_EQ(school.GetLiveFee(9), 1100);
    EXPECT_EQ(school.GetLiveFee(7), 0);
}

TEST_F(SchoolInfoTest, EffectSumIsZeroWithoutSources)
{
    // Ids the fixture's hardware does not carry: with no students to serve, hardware gives its
    // best level in full whether owned or not.
    for (int id : {1, 2, 101, 10100, 10300}) EXPECT_EQ(school.GetEffect(1, id), 0.0f) << id;
}

TEST_F(SchoolInfoTest, NewGameStartsFromTheInitialStaff)
{
    // Subscribed before Init(), so whatever starting a game raises is logged. Only the final
    // prestige is reported; the name is set silently.
    Record();
    bool renamed = false;
    school.OnNameChange.Add([&](const std::string&) { renamed = true; });
    school.Init("青山中学", true);
    EXPECT_EQ(school.Name(), "青山中学");
    EXPECT_TRUE(school.Check());
    EXPECT_FALSE(renamed);
    EXPECT_EQ(school.Money(), 0);
    EXPECT_EQ(school.Area(), 0);
    EXPECT_FALSE(school.Teach());
    EXPECT_EQ(school.TeacherInfo().TotalCount(), 3);
    // Three teachers (10 each) and three buildings (5 each).
    EXPECT_EQ(events, std::vector<std::string>{"prestige 45"});
}

TEST_F(SchoolInfoTest, SavedFormRoundTripsAndMissingKeysTakeResetValues)
{
    // The values differ from those of a reset school, so a key lost in packing or loading would
    // show in the comparison.
    school.Init("青山中学", false);
    school.IncreaseArea(40);
    school.IncreaseMoney(123456789012LL);
    school.IncreaseRepute(120);
    school.TeacherInfo().AppendTeachers(2, 4, 4);
    school.LoanStart(900, 100);
    school.AddValue(ValueType::StudentFeel, 3);
    school.AddValue(ValueType::TeacherFeel, -2);
    school.AddValue(ValueType::OrganizeFeel, 9);
    school.SetBreak(true);
    school.SetGuide(true);
    school.SetCheck(true);
    school.SetExpendFlag(true);
    school.TeachStart(false);
    const Table saved = school.PackTable();

    // Loaded on another date.
    ModelTest::FakeClock other_clock(1, 8, 3);
    SchoolInfo loaded(other_clock);
    loaded.Init(&saved);
    EXPECT_EQ(loaded.PackTable(), saved);
    EXPECT_EQ(loaded.Prestige(), 205);
    EXPECT_EQ(loaded.Level(), 2);
    EXPECT_TRUE(loaded.Teach());

    // Absent keys keep the reset value; texts load like numbers and truth words.
    Table sparse = Table::object();
    sparse["name"] = "校";
    sparse["teach"] = "True";
    sparse["money"] = "12";
    sparse["repute"] = 500;
    loaded.Init(&sparse);
    EXPECT_EQ(loaded.Level(), 1);
    EXPECT_EQ(loaded.Money(), 12);
    EXPECT_TRUE(loaded.Teach());
    EXPECT_EQ(loaded.Repute(), 0);
    EXPECT_EQ(loaded.TeacherInfo().TotalCount(), 0);

    Table broken = saved;
    // A fraction is refused with an exception and not cut down to 12.
    broken["money"] = 12.5;
    EXPECT_THROW(loaded.Init(&broken), Velmora::Base::ValueError);
}

TEST_F(SchoolInfoTest, DailyGrowthRunsOnlyDuringATerm)
{
    GradeInfo& grade = FirstYearClass(3);
    clock.NextDay();
    EXPECT_FLOAT_EQ(grade.GetTotalStudy(1), 0.0f);
    // Passing false starts the term without moving the classes up, so grade still refers to class
    // 1.
    school.TeachStart(false);
    clock.NextDay();
    // No study effects: each level only loses its balance.
    EXPECT_FLOAT_EQ(grade.GetTotalStudy(1), -0.5f);
    EXPECT_FLOAT_EQ(grade.GetTotalStudy(2), -1.0f);
    EXPECT_FLOAT_EQ(grade.DayEmotn(), -1.0f);
    // Stopping the term clears the day's values but keeps the study total, which then stays at
    // -0.5 over the next day.
    school.TeachStop();
    EXPECT_FLOAT_EQ(grade.DayEmotn(), 0.0f);
    EXPECT_FLOAT_EQ(grade.GetEmotnPoint(), 0.0f);
    clock.NextDay();
    EXPECT_FLOAT_EQ(grade.GetTotalStudy(1), -0.5f);
}

TEST_F(SchoolInfoTest, TermStartOfANewYearMovesTheClassesFirst)
{
    auto& students = school.StudentInfo();
    students.EnterEnroll();
    // The flag decides the move: false leaves the recruited class at 0, while true takes it to 1
    // and leaves 0 empty.
    school.TeachStart(false);
    EXPECT_NE(students.GetGradeInfo(0, true), nullptr);
    school.TeachStart(true);
    EXPECT_EQ(students.GetGradeInfo(0, true), nullptr);
    EXPECT_NE(students.GetGradeInfo(1, true), nullptr);
}

} // namespace
