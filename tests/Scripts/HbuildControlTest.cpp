#include "Scripts/HbuildControl.h"

#include <limits>

#include "Engine/SaveWorker.h"
#include "MainRoadFixture.h"
#include "OwnDataDirectory.h"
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
}

TEST_F(HbuildControlTest, RefusedOrdersChangeNothing)
{
    // The last is no 32-bit number.
    for (const char* bad : {"0", "", "-2", "12345678901"}) {
        Order(bad);
        EXPECT_EQ(Refusal(), "建造数量错误！") << bad;
        EXPECT_EQ(Text(std::string(C) + "CCountInput"), "1");
    }
    const int fits = Rest() / Library().area;
    Order(std::to_string(fits + 1));
    EXPECT_EQ(Refusal(), "学校面积不够！");
    SetMoney(0);
    Order("1");
    EXPECT_EQ(Refusal(), "建造费用不足！");
    EXPECT_TRUE(Active("HbuildPanel/CreatePanel"));
    EXPECT_EQ(School().HardwareInfo().GetHardHareCount(5, true), 0);
    EXPECT_EQ(School().Money(), 0);
}

TEST_F(HbuildControlTest, BuyingLandAddsTheChosenStep)
{
    const auto& steps = Velmora::Conf::ConfManager::Instance().SchoolAreas;
    ASSERT_GE(steps.size(), 2u);
    ASSERT_TRUE(Click("HbuildPanel/Body/ExpandButton"));
    ASSERT_TRUE(driver.Choose("Canvas/HbuildPanel/ExpendPanel/Box/ELevelDrop", 1));
    const auto [area, price] = *std::next(steps.begin());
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
}

// With land and money to spare (a save may hold both), an order fills the stock up to what a
// save holds and no further: that school is saved and continues, and one more is a count error.
TEST_F(HbuildControlTest, OrdersStopWhereTheGameCanStillBeSaved)
{
    OwnDataDirectory data_dir;
    School().IncreaseArea(100'000'000);
    SetMoney(std::numeric_limits<std::int64_t>::max());
    const int room = School().HardwareInfo().Room();
    ASSERT_GT(room, 999);
    Order(std::to_string(room + 1));
    EXPECT_EQ(Refusal(), "建造数量错误！");
    Order(std::to_string(room));
    EXPECT_FALSE(Active("HbuildPanel/CreatePanel"));
    EXPECT_EQ(School().HardwareInfo().GetHardHareCount(5, true), room);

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
