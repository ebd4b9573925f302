#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "Scripts/Data/HardwareInfo.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/StudentInfo.h"
#include "Scripts/Data/TeacherInfo.h"

using namespace Velmora::Data;
using Velmora::Base::Table;

namespace {

// Fixture kinds: 1 classrooms (capacity 50, required, keep 10 years), 2 offices (capacity 20, the
// teachers' kind), 3 a library (capacity 30, levels 1 and 2 with effect 500 worth 10 and 20;
// build 3, upgrade 2, renew 4 days, keep 5 years), 4 a sports ground (required, capacity -1: no
// limit; effect 501 worth 5). A new game starts with two classrooms and one office.
class HardwareInfoTest : public ModelTest::ModelTestBase {
protected:
    SchoolInfo school{clock};
    HardwareInfo& hardware = school.HardwareInfo();

    void Students(std::int32_t n)
    {
        auto& students = school.StudentInfo();
        students.EnterEnroll();
        students.AppendStudent(0, 1, StudentSkill::None, n);
        students.EnterNewYear();
    }
    // Items of kind 3 built and finished.
    void Libraries(std::int32_t level, std::int32_t n)
    {
        for (std::int32_t i = 0; i < n; ++i) {
            hardware.BuildHardware(3, level);
            hardware.GetHardware(3, hardware.BuildIdent())->SetState(HardwareState::Normal);
        }
    }
};

TEST_F(HardwareInfoTest, IdentifiersCountUpOverAllKindsAndNeverGoBack)
{
    hardware.Init();
    EXPECT_EQ(hardware.BuildIdent(), 3);
    ASSERT_NE(hardware.GetHardware(1, 2), nullptr);
    ASSERT_NE(hardware.GetHardware(2, 3), nullptr);
    EXPECT_EQ(hardware.GetHardware(2, 3)->Year(), 1);
    EXPECT_TRUE(hardware.BuildHardware(3, 1));
    EXPECT_NE(hardware.GetHardware(3, 4), nullptr);
    EXPECT_TRUE(hardware.DestroyHardware(3, 4));
    EXPECT_FALSE(hardware.DestroyHardware(3, 4));
    hardware.BuildHardware(1, 1);
    EXPECT_NE(hardware.GetHardware(1, 5), nullptr);
    // The emptied kind keeps its map but has nothing aging.
    EXPECT_FALSE(hardware.HaveAging(3));
    EXPECT_FALSE(hardware.HaveAging(4));
}

// A save whose counter lies below a building's number (altered outside the game): the counter
// comes back at the highest number in use, so the next build takes a new number and replaces none.
TEST_F(HardwareInfoTest, ALoadedCounterIsAtLeastTheHighestNumberInUse)
{
    hardware.Init();
    Table saved = hardware.PackTable();
    saved["ident"] = 1;
    hardware.Init(&saved);
    EXPECT_EQ(hardware.BuildIdent(), 3);
    ASSERT_TRUE(hardware.BuildHardware(1, 1));
    EXPECT_EQ(hardware.BuildIdent(), 4);
    EXPECT_EQ(hardware.GetHardHareCount(1, true), 3);
    EXPECT_EQ(hardware.PackTable()["hardware"].size(), 4u);

    // A counter above every number stays where it was.
    saved["ident"] = 9;
    hardware.Init(&saved);
    EXPECT_EQ(hardware.BuildIdent(), 9);
}

// Items are kept by kind and number: a later element of the same kind and number replaces the
// earlier one, and one of another kind under the same number stands beside it, each found by its
// kind; the next build still takes a number no item has.
TEST_F(HardwareInfoTest, ASavedNumberNamesOneItemPerKind)
{
    hardware.Init();
    Table saved = hardware.PackTable();
    Table later = saved["hardware"][0];
    later["level"] = 2;
    later["state"] = static_cast<int>(HardwareState::Aging);
    saved["hardware"].push_back(later);
    Table library = saved["hardware"][0];
    library["kind"] = 3;
    saved["hardware"].push_back(library);
    saved["ident"] = 1;
    hardware.Init(&saved);

    EXPECT_EQ(hardware.GetHardHareCount(1, true), 2);
    ASSERT_NE(hardware.GetHardware(1, 1), nullptr);
    EXPECT_EQ(hardware.GetHardware(1, 1)->Level(), 2);
    EXPECT_EQ(hardware.GetHardware(1, 1)->State(), HardwareState::Aging);
    ASSERT_NE(hardware.GetHardware(3, 1), nullptr);
    EXPECT_EQ(hardware.GetHardware(3, 1)->Kind(), 3);
    EXPECT_EQ(hardware.GetHardware(3, 1)->Level(), 1);
    EXPECT_EQ(hardware.PackTable()["hardware"].size(), 4u);

    ASSERT_TRUE(hardware.BuildHardware(3, 1));
    EXPECT_EQ(hardware.BuildIdent(), 4);
    EXPECT_NE(hardware.GetHardware(3, 4), nullptr);
    EXPECT_EQ(hardware.GetHardHareCount(3, true), 2);
    EXPECT_EQ(hardware.PackTable()["hardware"].size(), 5u);
}

// The counter names every build; at its top a build would wrap it to a number below 1.
TEST_F(HardwareInfoTest, ABuildStopsWhenTheCounterCannotGrow)
{
    hardware.Init();
    Table saved = hardware.PackTable();
    saved["ident"] = 2147483646;
    hardware.Init(&saved);
    ASSERT_TRUE(hardware.BuildHardware(3, 1));
    EXPECT_EQ(hardware.BuildIdent(), 2147483647);
    ASSERT_NE(hardware.GetHardware(3, 2147483647), nullptr);

    const Table top = hardware.PackTable();
    EXPECT_FALSE(hardware.BuildHardware(1, 1));
    EXPECT_EQ(hardware.PackTable(), top);
    hardware.Init(&top);
    EXPECT_FALSE(hardware.BuildHardware(3, 1));
    EXPECT_EQ(hardware.PackTable(), top);
}

// Numbers the game never gives, saved outside it, are taken as saved: items numbered 0 or below
// are found by kind and number, a counter below 0 still rises to the highest number in use and
// otherwise numbers the next builds from where it stands, and the numbers it has left are at most
// the 32-bit maximum.
TEST_F(HardwareInfoTest, NumbersAndCountersBelowOneLoadAsSaved)
{
    hardware.Init();
    Table saved = hardware.PackTable();
    saved["hardware"][0]["ident"] = 0;
    saved["hardware"][1]["ident"] = -3;
    saved["hardware"][2]["ident"] = -9;
    saved["ident"] = -7;
    hardware.Init(&saved);
    EXPECT_EQ(hardware.BuildIdent(), 0);
    ASSERT_NE(hardware.GetHardware(1, 0), nullptr);
    ASSERT_NE(hardware.GetHardware(1, -3), nullptr);
    ASSERT_NE(hardware.GetHardware(2, -9), nullptr);
    ASSERT_TRUE(hardware.BuildHardware(3, 1));
    EXPECT_NE(hardware.GetHardware(3, 1), nullptr);
    const Table again = hardware.PackTable();
    hardware.Init(&again);
    EXPECT_EQ(hardware.PackTable(), again);

    for (const std::int32_t counter : {-7, std::numeric_limits<std::int32_t>::min()}) {
        SCOPED_TRACE(counter);
        const Table bare = {{"ident", counter}, {"hardware", Velmora::Base::List::array()}};
        hardware.Init(&bare);
        EXPECT_EQ(hardware.BuildIdent(), counter);
        EXPECT_EQ(hardware.FreeIdents(), std::numeric_limits<std::int32_t>::max());
        ASSERT_TRUE(hardware.BuildHardware(3, 1));
        EXPECT_NE(hardware.GetHardware(3, counter + 1), nullptr);
        EXPECT_EQ(hardware.PackTable()["ident"], counter + 1);
    }
}

// A state the game does not name stays as saved: no day step moves it on, its days run out, it
// works and costs upkeep, and neither an upgrade nor a renewal takes it.
TEST_F(HardwareInfoTest, AnItemInAStateTheGameDoesNotNameKeepsIt)
{
    hardware.Init();
    const std::int32_t upkeep = hardware.GetKeepFee();
    Table saved = hardware.PackTable();
    saved["hardware"][0]["state"] = 9;
    saved["hardware"][0]["days"] = 2;
    hardware.Init(&saved);
    const HardwareData& item = *hardware.GetHardware(1, 1);
    clock.Days(3);
    EXPECT_EQ(static_cast<int>(item.State()), 9);
    EXPECT_EQ(item.Days(), 0);
    EXPECT_EQ(hardware.GetKeepFee(), upkeep);
    EXPECT_EQ(hardware.GetTotalCount(), 3);
    EXPECT_FALSE(hardware.UpgradeHardware(1, 1));
    EXPECT_FALSE(hardware.RenewHardware(1, 1));
    EXPECT_EQ(hardware.PackTable()["hardware"][0]["state"], 9);
}

// Items of a level the tables dropped (classrooms of level 9, one still being built), of a level
// below the first (a library of level 0, whose next level is configured) and of a kind the tables
// lack (kind 7, aged) load as saved. Having no row, they serve, cost and score nothing and never
// age, neither an upgrade nor a renewal takes them, and a known kind's items still take its land;
// the school plays a year with them, is saved and loads again.
TEST_F(HardwareInfoTest, ItemsTheTablesLackLoadAndPlayAYearAsSaved)
{
    school.Init("校", false);
    Table saved = school.PackTable();
    auto item = [](int ident, int kind, int level, HardwareState state, int days) {
        return Table{
            {"days", days}, {"ident", ident}, {"kind", kind}, {"level", level}, {"state", static_cast<int>(state)},
            {"year", 1}};
    };
    for (const Table& added : {item(11, 1, 9, HardwareState::Normal, 0), item(12, 1, 9, HardwareState::Build, 2),
                               item(13, 3, 0, HardwareState::Normal, 0), item(14, 7, 1, HardwareState::Aging, 0)})
        saved["hardware"]["hardware"].push_back(added);
    school.Init(&saved);
    ASSERT_NE(hardware.GetHardware(7, 14), nullptr);
    Students(100);

    EXPECT_EQ(hardware.GetUseArea(), 25 + 10 + 10 + 8);
    EXPECT_EQ(hardware.GetKeepFee(), 300);
    EXPECT_EQ(hardware.CalcScore(), 6);
    EXPECT_EQ(hardware.CalcPrestige(), 15);
    EXPECT_EQ(hardware.StudentCapacity(), 100);
    EXPECT_FLOAT_EQ(hardware.GetEffect(500), 0.0f) << "a library of no level serves nobody";
    EXPECT_EQ(hardware.GetTotalCount(), 6);
    EXPECT_EQ(hardware.GetAgingCount(), 1);
    EXPECT_FALSE(hardware.UpgradeHardware(1, 11));
    EXPECT_FALSE(hardware.UpgradeHardware(3, 13));
    EXPECT_FALSE(hardware.RenewHardware(7, 14));

    clock.Days(365);
    EXPECT_EQ(hardware.GetHardware(1, 12)->State(), HardwareState::Normal);
    EXPECT_EQ(hardware.GetHardware(1, 12)->Level(), 9);
    EXPECT_EQ(hardware.GetHardware(1, 11)->State(), HardwareState::Normal);
    EXPECT_EQ(hardware.GetHardware(3, 13)->State(), HardwareState::Normal);
    EXPECT_EQ(hardware.GetKeepFee(), 300);

    const Table again = school.PackTable();
    SchoolInfo loaded(clock);
    loaded.Init(&again);
    EXPECT_EQ(loaded.PackTable(), again);
    EXPECT_EQ(loaded.HardwareInfo().GetHardware(7, 14)->State(), HardwareState::Aging);
}

TEST_F(HardwareInfoTest, ItemsBuildUpgradeAgeAndRenewDayByDay)
{
    hardware.BuildHardware(3, 1);
    HardwareData& item = *hardware.GetHardware(3, 1);
    EXPECT_EQ(item.Days(), 3);
    EXPECT_TRUE(item.RefreshDay());
    EXPECT_TRUE(item.RefreshDay());
    EXPECT_EQ(item.Days(), 1);
    EXPECT_EQ(item.State(), HardwareState::Build);
    EXPECT_TRUE(item.RefreshDay());
    EXPECT_EQ(item.State(), HardwareState::Normal);
    EXPECT_FALSE(item.RefreshDay());

    // Only a working item is upgraded, to the next number, keeping its year of service.
    EXPECT_FALSE(hardware.RenewHardware(3, 1));
    EXPECT_TRUE(item.CanUpgrade());
    EXPECT_TRUE(hardware.UpgradeHardware(3, 1));
    EXPECT_FALSE(hardware.UpgradeHardware(3, 1));
    item.RefreshDay();
    item.RefreshDay();
    EXPECT_EQ(item.Level(), 2);
    EXPECT_FALSE(item.CanUpgrade());
    EXPECT_EQ(item.Year(), 1);

    // keep_year 5 from year 1: aging on the first day of year 6, and renewal dates from its end.
    clock.Set(5, 12, 31);
    EXPECT_FALSE(item.RefreshDay());
    clock.Set(6, 1, 1);
    EXPECT_TRUE(item.RefreshDay());
    EXPECT_EQ(item.State(), HardwareState::Aging);
    EXPECT_FALSE(hardware.UpgradeHardware(3, 1));
    EXPECT_TRUE(hardware.RenewHardware(3, 1));
    clock.Set(7, 3, 1);
    for (int i = 0; i < 4; ++i) item.RefreshDay();
    EXPECT_EQ(item.State(), HardwareState::Normal);
    EXPECT_EQ(item.Year(), 7);

    // An order of 0 days never completes.
    item.SetState(HardwareState::Upgrade);
    item.SetDays(0);
    EXPECT_FALSE(item.RefreshDay());
    EXPECT_EQ(item.State(), HardwareState::Upgrade);
}

TEST_F(HardwareInfoTest, ABatchUpgradeTakesTheWorkingItemsOfALevel)
{
    Libraries(1, 2);
    hardware.GetHardware(3, 1)->SetState(HardwareState::Aging);
    EXPECT_TRUE(hardware.UpgradeHardwares(3, 1));
    EXPECT_EQ(hardware.GetHardHareCount(3, 1, HardwareState::Upgrade), 1);
    EXPECT_EQ(hardware.GetHardHareCount(3, 1, HardwareState::Aging), 1);
    EXPECT_TRUE(hardware.UpgradeHardwares(3, 2));
    EXPECT_FALSE(hardware.UpgradeHardwares(4, 1));
}

TEST_F(HardwareInfoTest, ItemsUnderConstructionTakeAreaButNoUpkeepScoreOrPrestige)
{
    hardware.Init();
    const std::int32_t area = hardware.GetUseArea();
    const std::int32_t fee = hardware.GetKeepFee();
    const std::int32_t score = hardware.CalcScore();
    const std::int32_t prestige = hardware.CalcPrestige();
    EXPECT_EQ(area, 25);
    EXPECT_EQ(fee, 300);
    EXPECT_EQ(score, 6);
    EXPECT_EQ(prestige, 15);
    hardware.BuildHardware(1, 2);
    EXPECT_EQ(hardware.GetUseArea(), area + 10);
    EXPECT_EQ(hardware.GetKeepFee(), fee);
    EXPECT_EQ(hardware.CalcScore(), score);
    EXPECT_EQ(hardware.CalcPrestige(), prestige);
    EXPECT_EQ(hardware.GetTotalCount(), 3);
    // The hardware cap (1000 in the fixture) bounds prestige, never score.
    Libraries(2, 250);
    EXPECT_EQ(hardware.CalcPrestige(), 1000);
    EXPECT_EQ(hardware.CalcScore(), score + 500);
}

TEST_F(HardwareInfoTest, CapacityIsThatOfTheScarcestLimitedKind)
{
    hardware.Init();
    // Two classrooms of 50; the office serves teachers; the sports ground has no limit.
    EXPECT_EQ(hardware.StudentCapacity(), 100);
    hardware.BuildHardware(1, 1);
    EXPECT_EQ(hardware.StudentCapacity(), 150);
    EXPECT_EQ(hardware.TeacherCapacity(), 20);
    // Aged, being renewed or upgraded: every item holds its places.
    for (const auto state : {HardwareState::Aging, HardwareState::Renew, HardwareState::Upgrade}) {
        hardware.GetHardware(1, 1)->SetState(state);
        EXPECT_EQ(hardware.StudentCapacity(), 150) << static_cast<int>(state);
    }
    hardware.GetHardware(1, 1)->SetState(HardwareState::Normal);
    hardware.DestroyHardware(1, 1);
    hardware.DestroyHardware(1, 2);
    hardware.DestroyHardware(1, 4);
    EXPECT_EQ(hardware.StudentCapacity(), 0);
}

TEST_F(HardwareInfoTest, ARequiredKindOfCapacityZeroHoldsNobody)
{
    hardware.Init();
    const auto& kinds = Velmora::Conf::ConfManager::Instance().HardwareKinds;
    const ModelTest::ScopedRowValue ground(kinds.Get(4)->capacity, 0);
    const ModelTest::ScopedRowValue office(kinds.Get(2)->capacity, 0);
    // The school has no sports ground, and its office gives no places whatever it holds.
    EXPECT_EQ(hardware.StudentCapacity(), 0);
    EXPECT_EQ(hardware.TeacherCapacity(), 0);
    std::vector<std::string> prompts;
    hardware.OnHardwarePrompt.Add([&](const std::string& text) { prompts.push_back(text); });
    Students(1);
    school.TeacherInfo().AppendTeacher(1, 1, -20);
    hardware.MonthHandle();
    EXPECT_EQ(prompts, (std::vector<std::string>{"办公室数量不足", "操场数量不足"}));
    // Only the effects take a kind of no places as serving everybody.
    EXPECT_FLOAT_EQ(hardware.GetEffect(501), 5.0f);
}

TEST_F(HardwareInfoTest, EffectsServeThePeopleFromTheBestLevelDown)
{
    Students(100);
    Libraries(2, 2);
    Libraries(1, 2);
    EXPECT_FLOAT_EQ(hardware.GetEffect(500), 16.0f);
    // Beyond the kind's total capacity people get nothing from it.
    hardware.DestroyHardware(3, 1);
    EXPECT_FLOAT_EQ(hardware.GetEffect(500), 20.0f * 30 / 100 + 10.0f * 60 / 100);
    // An aged library serves all its places.
    hardware.GetHardware(3, 2)->SetState(HardwareState::Aging);
    EXPECT_FLOAT_EQ(hardware.GetEffect(500), 20.0f * 30 / 100 + 10.0f * 60 / 100);
    hardware.GetHardware(3, 2)->SetState(HardwareState::Normal);
    // A kind without a limit gives its best level in full, owned or not.
    EXPECT_FLOAT_EQ(hardware.GetEffect(501), 5.0f);

    // With nobody to serve, each kind gives its last listed level.
    SchoolInfo empty(clock);
    EXPECT_FLOAT_EQ(empty.HardwareInfo().GetEffect(500), 20.0f);
}

TEST_F(HardwareInfoTest, MonthlyWarningsPerShortKindAndOnceForAging)
{
    hardware.Init();
    std::vector<std::string> prompts;
    hardware.OnHardwarePrompt.Add([&](const std::string& text) { prompts.push_back(text); });
    Students(120);
    for (int i = 0; i < 25; ++i) school.TeacherInfo().AppendTeacher(1, 1, -20);
    hardware.GetHardware(1, 1)->SetState(HardwareState::Aging);
    hardware.GetHardware(1, 2)->SetState(HardwareState::Aging);
    hardware.MonthHandle();
    // The office is measured against 25 teachers, classrooms against 120 students; the unlimited
    // sports ground and the optional library never warn.
    EXPECT_EQ(prompts, (std::vector<std::string>{"教室数量不足", "办公室数量不足", "硬件老化"}));
}

TEST_F(HardwareInfoTest, ADayChangeRecomputesPrestigeAndSavedItemsComeBack)
{
    school.Init("校", false);
    const std::int32_t before = school.Prestige();
    hardware.BuildHardware(3, 1);
    clock.Days(3);
    EXPECT_EQ(school.Prestige(), before + 5);

    const Table saved = hardware.PackTable();
    SchoolInfo other(clock);
    other.HardwareInfo().Init(&saved);
    EXPECT_EQ(other.HardwareInfo().PackTable(), saved);
    EXPECT_EQ(other.HardwareInfo().BuildIdent(), 4);

    // An item saved without its year starts its service in the year of the load.
    Table item = saved["hardware"][0];
    item.erase("year");
    clock.Set(9, 1, 1);
    HardwareData loaded(other);
    loaded.Init(&item);
    EXPECT_EQ(loaded.Year(), 9);
}

} // namespace
