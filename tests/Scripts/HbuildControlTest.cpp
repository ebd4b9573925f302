#include "Scripts/HbuildControl.h"

#include <limits>

#include "Engine/Dropdown.h"
#include "Engine/SaveWorker.h"
#include "MainRoadFixture.h"
#include "OwnDataDirectory.h"
#include "Scripts/Base/CommonTool.h"
#include "Scripts/Command/BuildHardware.h"
#include "Scripts/Data/HardwareInfo.h"
#include "Scripts/DataManager.h"
#include "Scripts/SaveItem.h"

namespace {

class HbuildControlTest : public MainRoadTest::StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        NewSchool();
        root->Find("HbuildPanel")->GetComponent<HbuildControl>()->Show(nullptr);
    }
    static constexpr const char* C = "HbuildPanel/CreatePanel/Box/";
    int Rest() { return std::stoi(Text("HbuildPanel/Body/RestAreaText")); }
    // Opens the build dialog of the library (kind 5) and orders count items of its first level.
    void Order(const std::string& count)
    {
        if (!Active("HbuildPanel/CreatePanel")) {
            ASSERT_TRUE(Click("HbuildPanel/Body/View/Content/HbuildItem4/Button"));
        }
        ASSERT_TRUE(driver.Type(std::string("Canvas/") + C + "CCountInput", count));
        EXPECT_EQ(Text(std::string(C) + "CCountInput"), count) << "the field takes what is typed, however long";
        ASSERT_TRUE(Click(std::string(C) + "CConfirmButton"));
    }
    std::string Refusal() { return Text(std::string(C) + "CPromptText"); }
    // The land no item takes set to land, as the screen shows it.
    void FreeLand(std::int32_t land)
    {
        const std::int32_t change = land - Velmora::Command::BuildHardware::RestArea(School());
        if (change > 0) School().IncreaseArea(change);
        if (change < 0) School().DecreaseArea(-change);
        root->Find("HbuildPanel")->GetComponent<HbuildControl>()->Show(nullptr);
    }
    // Every item of the stock, in every state.
    int Held()
    {
        int held = 0;
        for (const auto& [kind, items] : School().HardwareInfo().HardwareDict()) held += static_cast<int>(items.size());
        return held;
    }
    const Velmora::Conf::HardwareKind& Library()
    {
        return *Velmora::Conf::ConfManager::Instance().HardwareKinds.Get(5);
    }
};

TEST_F(HbuildControlTest, BuildingPaysAtOnceAndTakesLand)
{
    const int cost = Library().HardwareLevels.begin()->second->build_cost;
    const int rest = Rest();
    ASSERT_EQ(rest, School().Area() - School().HardwareInfo().GetUseArea());
    SetMoney(3 * static_cast<std::int64_t>(cost) + 7);
    Order("3");
    EXPECT_FALSE(Active("HbuildPanel/CreatePanel"));
    EXPECT_EQ(School().Money(), 7);
    EXPECT_EQ(School().HardwareInfo().GetHardHareCount(5, true), 3);
    EXPECT_EQ(Rest(), rest - 3 * Library().area);
    EXPECT_EQ(Text("HbuildPanel/Body/View/Content/HbuildItem4/Cell1"), "3");
    EXPECT_EQ(Text("HbuildPanel/Body/View/Content/HbuildItem4/Cell2"), std::to_string(3 * Library().capacity));
    // Of unlimited capacity (the tables load afresh for each test), the row counts the items and
    // no places.
    const_cast<Velmora::Conf::HardwareKind&>(Library()).capacity = -1;
    root->Find("HbuildPanel")->GetComponent<HbuildControl>()->Show(nullptr);
    EXPECT_EQ(Text("HbuildPanel/Body/View/Content/HbuildItem4/Cell1"), "3");
    EXPECT_EQ(Text("HbuildPanel/Body/View/Content/HbuildItem4/Cell2"), "不限");
}

// The dialog shows the cost of one item of the level chosen, and an order builds at that level.
TEST_F(HbuildControlTest, ChoosingALevelShowsItsCostAndBuildsAtIt)
{
    const std::string drop = std::string("Canvas/") + C + "CLevelDrop";
    ASSERT_TRUE(Click("HbuildPanel/Body/View/Content/HbuildItem4/Button"));
    std::vector<const Velmora::Conf::HardwareLevel*> levels;
    for (const auto& [id, level] : Library().HardwareLevels) levels.push_back(level.get());
    ASSERT_GE(levels.size(), 3u);
    EXPECT_EQ(Text(std::string(C) + "CCostText"), Velmora::Base::CommonTool::ValueToCStr(levels[0]->build_cost));
    for (const int pick : {2, 1, 0, 2}) {
        SCOPED_TRACE(levels[pick]->name);
        ASSERT_TRUE(driver.Choose(drop, levels[pick]->name)) << driver.refusal();
        EXPECT_EQ(Text(std::string(C) + "CCostText"), Velmora::Base::CommonTool::ValueToCStr(levels[pick]->build_cost));
    }
    SetMoney(levels[2]->build_cost);
    Order("1");
    EXPECT_FALSE(Active("HbuildPanel/CreatePanel")) << Refusal();
    EXPECT_EQ(School().Money(), 0);
    const auto& built = School().HardwareInfo().HardwareDict().at(5);
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(built.begin()->second->Level(), levels[2]->level);
    EXPECT_EQ(built.begin()->second->State(), Velmora::Data::HardwareState::Build);
}

// What an order of libraries (700 land and 180,000 each) answers: a count that is no whole
// number of at least 1 first, then the land, then the money, and only then the most items a save
// holds, which no school a person plays reaches. A refusal changes nothing; a count error sets the
// field back to 1.
TEST_F(HbuildControlTest, AnOrderMeetsTheCountTheLandAndTheMoneyBeforeTheStockBound)
{
    struct Case {
        const char* typed;
        std::int32_t land;
        std::int64_t money;
        const char* answer;
    };
    constexpr std::int64_t kRich = 1'000'000'000'000;
    // The last count is no 32-bit number.
    const Case cases[] = {
        {"0", 0, 0, "建造数量错误！"},
        {"-2", 0, 0, "建造数量错误！"},
        {"", 0, 0, "建造数量错误！"},
        {"12345678901", 100'000'000, kRich, "建造数量错误！"},
        {"5", 2900, kRich, "学校面积不够！"},
        {"10000", 2900, kRich, "学校面积不够！"},
        {"5", 2900, 0, "学校面积不够！"},
        {"4", 2900, 4 * 180'000 - 1, "建造费用不足！"},
        {"10000", 100'000'000, 0, "建造费用不足！"},
        // With the new school's 4 items, 9,997 more would fill the stock past 10,000.
        {"9997", 100'000'000, kRich, "建造数量错误！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed + std::string(" with land ") + std::to_string(c.land));
        FreeLand(c.land);
        SetMoney(c.money);
        Order(c.typed);
        EXPECT_EQ(Refusal(), c.answer);
        EXPECT_EQ(Text(std::string(C) + "CCountInput"), c.answer == std::string("建造数量错误！") ? "1" : c.typed);
        EXPECT_TRUE(Active("HbuildPanel/CreatePanel"));
        EXPECT_EQ(School().HardwareInfo().GetHardHareCount(5, true), 0);
        EXPECT_EQ(School().Money(), c.money);
        EXPECT_EQ(Rest(), c.land);
    }
    FreeLand(2900);
    SetMoney(4 * 180'000);
    Order("4");
    EXPECT_FALSE(Active("HbuildPanel/CreatePanel"));
    EXPECT_EQ(School().HardwareInfo().GetHardHareCount(5, true), 4);
    EXPECT_EQ(School().Money(), 0);
    EXPECT_EQ(Rest(), 100);
}

TEST_F(HbuildControlTest, BuyingLandAddsTheChosenStep)
{
    const auto& steps = Velmora::Conf::ConfManager::Instance().SchoolAreas;
    ASSERT_GE(steps.size(), 2u);
    ASSERT_TRUE(Click("HbuildPanel/Body/ExpandButton"));
    ASSERT_TRUE(driver.Choose("Canvas/HbuildPanel/ExpendPanel/Box/ELevelDrop", 1));
    const auto [area, price] = *std::next(steps.begin());
    EXPECT_EQ(Text("HbuildPanel/ExpendPanel/Box/ECostText"), Velmora::Base::CommonTool::ValueToCStr(price));
    SetMoney(price);
    const int rest = Rest();
    ASSERT_TRUE(Click("HbuildPanel/ExpendPanel/Box/EConfirmButton"));
    EXPECT_FALSE(Active("HbuildPanel/ExpendPanel"));
    EXPECT_EQ(School().Money(), 0);
    EXPECT_EQ(Rest(), rest + area);

    ASSERT_TRUE(Click("HbuildPanel/Body/ExpandButton"));
    ASSERT_TRUE(Click("HbuildPanel/ExpendPanel/Box/EConfirmButton"));
    EXPECT_EQ(Text("HbuildPanel/ExpendPanel/Box/EPromptText"), "扩建费用不足！");
    EXPECT_EQ(Rest(), rest + area);

    // With no step in the tables the dialog offers none, confirming it is a data error that
    // costs nothing, and the dialog can still be left.
    ASSERT_TRUE(Click("HbuildPanel/ExpendPanel/Box/ECancelButton"));
    Velmora::Conf::ConfManager::Instance().SchoolAreas.clear();
    SetMoney(price);
    ASSERT_TRUE(Click("HbuildPanel/Body/ExpandButton"));
    EXPECT_TRUE(driver.Node("Canvas/HbuildPanel/ExpendPanel/Box/ELevelDrop")
                    .GetComponent<Engine::Dropdown>()
                    ->options()
                    .empty());
    ASSERT_TRUE(Click("HbuildPanel/ExpendPanel/Box/EConfirmButton"));
    EXPECT_EQ(Text("HbuildPanel/ExpendPanel/Box/EPromptText"), "数据错误！");
    EXPECT_TRUE(Active("HbuildPanel/ExpendPanel"));
    EXPECT_EQ(School().Money(), price);
    EXPECT_EQ(Rest(), rest + area);
    ASSERT_TRUE(Click("HbuildPanel/ExpendPanel/Box/ECancelButton"));
    EXPECT_FALSE(Active("HbuildPanel/ExpendPanel"));
}

// With land and money to spare (a save may hold both), orders fill the stock up to the 10,000
// items a save holds and no further: that school is saved and continues, and one more is a count
// error.
TEST_F(HbuildControlTest, OrdersStopWhereTheGameCanStillBeSaved)
{
    OwnDataDirectory data_dir;
    School().IncreaseArea(100'000'000);
    SetMoney(std::numeric_limits<std::int64_t>::max());
    const int fill = 10'000 - Held();
    Order(std::to_string(fill + 1));
    EXPECT_EQ(Refusal(), "建造数量错误！");
    Order(std::to_string(fill));
    EXPECT_FALSE(Active("HbuildPanel/CreatePanel"));
    EXPECT_EQ(Held(), 10'000);
    Order("1");
    EXPECT_EQ(Refusal(), "建造数量错误！");

    DataManager slots;
    slots.SetIdent(1);
    const SavedGame game = stage->PackData();
    ASSERT_TRUE(slots.Save(game));
    Engine::SaveWorker::Wait();
    EXPECT_EQ(Velmora::Base::WriteJson(slots.Load(1)), *game.text);
}

// A school saved with its land far below 0 is restored with it (raised by "AreaInit"), and its
// buildings may take more than that: the land to spare stops at the 32-bit minimum instead of
// wrapping round to plenty, so nothing can be built.
TEST_F(HbuildControlTest, LandFarBelowZeroLeavesNoneToBuildOn)
{
    Velmora::Base::Table saved = Velmora::Base::ParseJson(*stage->PackData().text);
    saved["school"]["area"] = std::numeric_limits<std::int32_t>::min();
    for (int ident = 100; ident < 110; ++ident)
        saved["school"]["hardware"]["hardware"].push_back(
            {{"days", 0}, {"ident", ident}, {"kind", 5}, {"level", 1}, {"state", 1}, {"year", 1}});
    stage->StartOld(SaveItem(1, 1, 7, 1, "育才中学"), saved);
    ASSERT_GT(School().HardwareInfo().GetUseArea(), Velmora::Conf::ConfManager::Instance().SchoolParam("AreaInit"));
    root->Find("HbuildPanel")->GetComponent<HbuildControl>()->Show(nullptr);
    EXPECT_EQ(Rest(), std::numeric_limits<std::int32_t>::min());
    SetMoney(100'000'000);
    Order("1");
    EXPECT_EQ(Refusal(), "学校面积不够！");
    EXPECT_EQ(School().HardwareInfo().GetHardHareCount(5, true), 10);
}

} // namespace
