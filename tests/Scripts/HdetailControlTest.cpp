/*
 * Plays the hardware panel the way a player would: a test plants items in the school's
 * HardwareInfo, opens the panel, clicks nodes by their path, then compares the text shown, the
 * school's money and the items' states. A row's button opens the shared prompt, and its right
 * button carries out the upgrade, renewal or demolition, so a test has to plant, open, choose the
 * kind, press and confirm in that order. HdetailBatchTest reuses these helpers for the panel that
 * upgrades several items at once. Expected costs come from the loaded tables, while most names and
 * messages are spelled out.
 */
#include "Scripts/HdetailControl.h"
#include "Engine/Button.h"
#include "Engine/Dropdown.h"
#include "Engine/Image.h"
#include "Engine/Sdl/Backend.h"
#include "MainRoadFixture.h"
#include "RenderShot.h"
#include "Scripts/Base/CommonTool.h"
#include "Scripts/Data/HardwareInfo.h"

namespace {

using Velmora::Base::CommonTool;
using Velmora::Data::HardwareState;

class HdetailControlTest : public MainRoadTest::StageTest {
protected:
    // These paths start below the canvas, as Click, Text and Active take them. Calls on the driver
    // itself need "Canvas/" put in front.
    static constexpr const char* P = "HdetailPanel/";
    static constexpr const char* ItemList = "HdetailPanel/Body/RightView/Content";
    static constexpr const char* Items = "HdetailPanel/Body/RightView/Content/";
    static constexpr const char* Batch = "HdetailPanel/UpgradePanel/Box/";
    static constexpr int Library = 5;  // not required
    static constexpr int Teaching = 1; // required

    void SetUp() override
    {
        StageTest::SetUp();
        // The tests count on what this school owns: one normal teaching building of level 1 with
        // ident 1, and no library. A library row is therefore one that the test planted.
        HeldSchool();
    }
    Velmora::Data::HardwareInfo& Hardware() { return School().HardwareInfo(); }
    const Velmora::Conf::HardwareLevel& Level(int kind, int level)
    {
        // Both lookups are dereferenced unchecked, so kind and level must be in the tables. Levels
        // planted through Saved, such as 0 or 9, must not be asked for here.
        return *Velmora::Conf::ConfManager::Instance().HardwareKinds.Get(kind)->HardwareLevels.Get(level);
    }
    // A new item of kind and level in state; its ident.
    int Item(int kind, int level, HardwareState state, int days = 0)
    {
        Hardware().BuildHardware(kind, level);
        // BuildIdent now gives the ident of the item just built, so it has to be read before
        // anything else is built.
        auto* item = Hardware().GetHardware(kind, Hardware().BuildIdent());
        // A new building starts under construction, so the state and days a test wants are written
        // over it afterwards.
        item->SetState(state);
        item->SetDays(days);
        return item->Ident();
    }
    // An item as only a save holds it (a level or state the game does not give); its ident.
    int Saved(int kind, int level, int state, int days = 0)
    {
        // The present hardware is packed first and loaded back with one more entry, so items
        // planted earlier are kept.
        Velmora::Base::Table saved = Hardware().PackTable();
        const int ident = Hardware().BuildIdent() + 1;
        // The state is written as a plain integer, which lets a test plant a value that
        // HardwareState has no name for.
        saved["hardware"].push_back(
            {{"days", days}, {"ident", ident}, {"kind", kind}, {"level", level}, {"state", state}, {"year", 1}});
        Hardware().Init(&saved);
        return ident;
    }
    void Open() { stage->HdetailPanel->GetComponent<HdetailControl>()->Show(nullptr); }
    // Chooses the kind row at table position i (kind i + 1 in the shipped tables).
    void Choose(int kind)
    {
        // Row names are a 1 followed by the position: the library, kind 5, is HdetailItem14. A
        // failed assertion leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(Click(std::string(P) + "Body/LeftView/Content/HdetailItem1" + std::to_string(kind - 1)));
    }
    // One item row as the player sees it: name|status|demolish|action ("-" for a shown but disabled action).
    std::string Seen(int row)
    {
        // Item rows are named with a 2 and then the row, counted from 0, so row 1 is
        // HdetailItem21. Tests that press a row's button spell out the same name.
        const std::string at = std::string(Items) + "HdetailItem2" + std::to_string(row) + "/";
        // Text is taken from Cell1 only while it is active, so words left in a hidden cell cannot
        // pass for a status.
        std::string line = Text(at + "Cell0") + "|" + (Active(at + "Cell1") ? Text(at + "Cell1") : "") + "|";
        line += Active(at + "DestroyButton") ? "拆除|" : "|";
        // A hidden action button leaves the last field empty, which keeps a busy row apart from
        // one with a disabled action.
        if (Active(at + "ActionButton")) {
            const bool enabled =
                driver.Node("Canvas/" + at + "ActionButton").GetComponent<Engine::Button>()->interactable;
            line += enabled && Active(at + "ActionButton/Label") ? Text(at + "ActionButton/Label") : "-";
        }
        return line;
    }
    // The result is false when the click does not go through, which a test can also use to prove
    // that a button is disabled.
    bool Press(const std::string& path) { return Click(std::string(P) + path); }
    std::string PromptLine()
    {
        // An empty string means the line is hidden, so a message left from an earlier refusal is
        // not mistaken for a new one.
        return Active("HdetailPanel/Prompt/Dialog/Prompt") ? Text("HdetailPanel/Prompt/Dialog/Prompt") : "";
    }
    std::string BatchLine()
    {
        return Active(std::string(Batch) + "PromptText") ? Text(std::string(Batch) + "PromptText") : "";
    }
    std::string MoneyLess() { return Velmora::Conf::ConfManager::Instance().PromptKey("MoneyLess"); }
};

TEST_F(HdetailControlTest, ItemsListAgedThenUpgradableThenTopThenBusy)
{
    // The planting order differs from the expected one on purpose: the normal level 4 library goes
    // in before the normal level 1, yet must be listed after it because it has no further upgrade.
    Item(Library, 1, HardwareState::Build, 12);
    Item(Library, 4, HardwareState::Normal);
    Item(Library, 2, HardwareState::Aging);
    Item(Library, 1, HardwareState::Normal);
    Item(Library, 3, HardwareState::Aging);
    Item(Library, 2, HardwareState::Renew, 3);
    Item(Library, 1, HardwareState::Upgrade, 7);
    Open();
    EXPECT_EQ(Seen(0), "简易教学楼||拆除|升级") << "the first kind is chosen on Show";
    Choose(Library);
    const std::vector<std::string> expected = {"标准图书馆||拆除|翻新",         "数字图书馆||拆除|翻新",
                                               "小型图书馆||拆除|升级",         "现代化图书馆||拆除|-",
                                               "小型图书馆|建造中，剩余12天||", "标准图书馆|翻新中，剩余3天||",
                                               "小型图书馆|升级中，剩余7天||"};
    // The count is asserted first, so that the loop below does not read rows that are not there.
    ASSERT_EQ(Rows(ItemList).size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(Seen(static_cast<int>(i)), expected[i]) << i;

    // Only the chosen kind row is tinted.
    auto tint = [&](int kind) {
        return driver.Node("Canvas/HdetailPanel/Body/LeftView/Content/HdetailItem1" + std::to_string(kind - 1))
            .GetComponent<Engine::Image>()
            ->color;
    };
    // The colour is read from the control itself, so restyling the panel does not break the test.
    const Engine::Color chose = stage->HdetailPanel->GetComponent<HdetailControl>()->ChoseColor;
    EXPECT_EQ(tint(Library), chose);
    EXPECT_EQ(tint(Teaching), Engine::Color::White());
    // The two aged items are the libraries of levels 2 and 3.
    EXPECT_EQ(Text("HdetailPanel/Body/AgingText"), "2");
}

// Items whose level the tables lack (an aged one of level 9, one of level 0 below the first) are
// named by their kind: nothing prices an upgrade or a renewal for them, so their action is shown
// disabled, and they can be demolished for nothing back. An item of a kind the tables lack is in
// no kind's list, but it is aged all the same.
TEST_F(HdetailControlTest, ItemsOfALevelTheTablesLackCanOnlyBeDemolished)
{
    // Only this ident is kept, because this is the item demolished below. It lands in row 1, since
    // the aged level 9 library is listed before it.
    const int below = Saved(Library, 0, static_cast<int>(HardwareState::Normal));
    Saved(Library, 9, static_cast<int>(HardwareState::Aging));
    Saved(99, 1, static_cast<int>(HardwareState::Aging));
    Open();
    Choose(Library);
    EXPECT_EQ(Rows(ItemList).size(), 2u);
    EXPECT_EQ(Seen(0), "图书馆||拆除|-");
    EXPECT_EQ(Seen(1), "图书馆||拆除|-");
    // The count covers the whole school: the level 9 library and the item of kind 99, though the
    // latter has no row.
    EXPECT_EQ(Text("HdetailPanel/Body/AgingText"), "2");

    SetMoney(100);
    ASSERT_TRUE(Press("Body/RightView/Content/HdetailItem21/DestroyButton"));
    EXPECT_EQ(Text("HdetailPanel/Prompt/Dialog/Content"), "拆除图书馆可以回收0，拆除后无法恢复。确定拆除吗？");
    ASSERT_TRUE(Press("Prompt/Dialog/Right"));
    // A refund of 0 leaves the money at exactly 100, while the item and its row are gone.
    EXPECT_EQ(School().Money(), 100);
    EXPECT_EQ(Hardware().GetHardware(Library, below), nullptr);
    EXPECT_FALSE(Active(std::string(Items) + "HdetailItem21"));
}

// A state the game does not name is busy like the states it names, but takes no state's name.
TEST_F(HdetailControlTest, AStateTheGameDoesNotNameShowsOnlyItsDays)
{
    // Neither 9 nor 0 is a named state. The second item keeps the default of 0 days, which must
    // still be shown as a remaining time.
    Saved(Library, 2, 9, 4);
    Saved(Library, 2, 0);
    Open();
    Choose(Library);
    EXPECT_EQ(Seen(0), "标准图书馆|剩余4天||");
    EXPECT_EQ(Seen(1), "标准图书馆|剩余0天||");
}

TEST_F(HdetailControlTest, UpgradeAsksPaysAndRedrawsTheRowInPlace)
{
    // The aged building takes row 0 and pushes the starting one to row 1, so the upgrade is done
    // on a row that is not the first.
    Item(Teaching, 2, HardwareState::Aging);
    Open();
    ASSERT_EQ(Seen(1), "简易教学楼||拆除|升级");
    // The price and the duration of an upgrade belong to the level being left, but the upkeep
    // named in the prompt is that of level 2, the one reached.
    const auto& from = Level(Teaching, 1);
    ASSERT_TRUE(Press("Body/RightView/Content/HdetailItem21/ActionButton"));
    EXPECT_EQ(Text("HdetailPanel/Prompt/Dialog/Content"),
              "把简易教学楼升级需要" + CommonTool::ValueToCStr(from.upgrade_cost) + "，升级后每月维护费为" +
                  std::to_string(Level(Teaching, 2).keep_cost) + "元。是否升级？");

    // The budget opens over the prompt and returns to it.
    ASSERT_TRUE(Press("Prompt/Dialog/Middle"));
    ASSERT_TRUE(Active("HdetailPanel/BudgetPanel"));
    ASSERT_TRUE(Press("BudgetPanel/Body/CloseButton"));

    // One unit short must change nothing: the prompt stays open with its message and the item
    // stays normal.
    SetMoney(from.upgrade_cost - 1);
    ASSERT_TRUE(Press("Prompt/Dialog/Right"));
    EXPECT_EQ(PromptLine(), MoneyLess());
    EXPECT_TRUE(Active("HdetailPanel/Prompt"));
    EXPECT_EQ(Hardware().GetHardware(Teaching, 1)->State(), HardwareState::Normal);

    SetMoney(from.upgrade_cost);
    // The prompt was left open by the refusal, so the same button is pressed again without going
    // back to the row. Money equal to the cost is enough and leaves 0.
    ASSERT_TRUE(Press("Prompt/Dialog/Right"));
    EXPECT_FALSE(Active("HdetailPanel/Prompt"));
    EXPECT_EQ(School().Money(), 0);
    EXPECT_EQ(Hardware().GetHardware(Teaching, 1)->State(), HardwareState::Upgrade);
    EXPECT_EQ(Seen(1), "简易教学楼|升级中，剩余" + std::to_string(from.upgrade_day) + "天||");
    EXPECT_EQ(Seen(0), "标准教学楼||拆除|翻新") << "the other rows stay where they were";
}

TEST_F(HdetailControlTest, RenewTakesTheCostAndRefreshesTheAgedCount)
{
    const int ident = Item(Library, 2, HardwareState::Aging);
    Open();
    Choose(Library);
    const auto& level = Level(Library, 2);
    ASSERT_TRUE(Press("Body/RightView/Content/HdetailItem20/ActionButton"));
    EXPECT_EQ(Text("HdetailPanel/Prompt/Dialog/Content"),
              "翻新标准图书馆需要" + CommonTool::ValueToCStr(level.renew_cost) + "，翻新后可以再用" +
                  std::to_string(level.keep_year) + "年。是否翻新？");
    // The 5 units on top show that exactly the renewal cost is taken, not the whole balance.
    SetMoney(level.renew_cost + 5);
    ASSERT_TRUE(Press("Prompt/Dialog/Right"));
    EXPECT_EQ(School().Money(), 5);
    EXPECT_EQ(Hardware().GetHardware(Library, ident)->State(), HardwareState::Renew);
    EXPECT_EQ(Text("HdetailPanel/Body/AgingText"), "0");
    // The press must fail here. The count has just dropped to 0, so this also shows that the
    // button is refreshed along with the text.
    EXPECT_FALSE(Press("Body/RenewButton")) << "renew-all is disabled with nothing aged";
    EXPECT_EQ(Seen(0), "标准图书馆|翻新中，剩余" + std::to_string(level.renew_day) + "天||");
}

TEST_F(HdetailControlTest, TheLastFinishedItemOfARequiredKindStays)
{
    Item(Teaching, 1, HardwareState::Build, 10);
    Open();
    // With false the count leaves out the building under construction, giving 1; with true, as at
    // the end of the test, it gives 2. The rule looks at the first number, so the unfinished
    // building does not free the finished one for demolition.
    ASSERT_EQ(Hardware().GetHardHareCount(Teaching, false), 1);
    ASSERT_TRUE(Press("Body/RightView/Content/HdetailItem20/DestroyButton"));
    EXPECT_EQ(Text("HdetailPanel/Prompt/Dialog/Title"), "无法拆除");
    EXPECT_EQ(Text("HdetailPanel/Prompt/Dialog/Content"), "教学楼是学校的必备设施，至少要保留一处，不能再拆了。");
    // Without a right button there is nothing to confirm, and the middle one, which opens another
    // panel in the upgrade and demolition prompts, only closes this one.
    EXPECT_FALSE(Active("HdetailPanel/Prompt/Dialog/Right"));
    ASSERT_TRUE(Press("Prompt/Dialog/Middle"));
    EXPECT_FALSE(Active("HdetailPanel/Prompt"));
    EXPECT_EQ(Hardware().GetHardHareCount(Teaching, true), 2);
}

TEST_F(HdetailControlTest, DemolitionRefundsFreesLandAndLowersPrestige)
{
    const int ident = Item(Library, 4, HardwareState::Normal);
    // Prestige is worked out again after planting, so that the starting value includes the
    // library. Otherwise the later comparison would not measure its loss.
    School().CalcPrestige();
    const int prestige = School().Prestige();
    const int used = Hardware().GetUseArea();
    SetMoney(100);
    Open();
    Choose(Library);
    ASSERT_TRUE(Press("Body/RightView/Content/HdetailItem20/DestroyButton"));
    // The sufficiency list opens over the prompt.
    ASSERT_TRUE(Press("Prompt/Dialog/Middle"));
    ASSERT_TRUE(Active("HdetailPanel/HstatePanel"));
    ASSERT_TRUE(Press("HstatePanel/Body/CloseButton"));
    ASSERT_TRUE(Press("Prompt/Dialog/Right"));
    EXPECT_EQ(School().Money(), 100 + Level(Library, 4).destroy_add);
    EXPECT_EQ(Hardware().GetHardware(Library, ident), nullptr);
    // The land freed is set by the kind, not by the level, unlike the refund above.
    EXPECT_EQ(Hardware().GetUseArea(), used - Velmora::Conf::ConfManager::Instance().HardwareKinds.Get(Library)->area);
    EXPECT_LT(School().Prestige(), prestige);
    EXPECT_FALSE(Active(std::string(Items) + "HdetailItem20"));
}

TEST_F(HdetailControlTest, RenewAllChargesTheSumOrNothing)
{
    // A braced list is evaluated from left to right, so aged[2] is surely the teaching building's
    // ident.
    const std::vector<int> aged = {Item(Library, 1, HardwareState::Aging), Item(Library, 3, HardwareState::Aging),
                                   Item(Teaching, 2, HardwareState::Aging)};
    // Widening the first cost makes both additions 64-bit, so the sum cannot overflow an int.
    const std::int64_t sum = static_cast<std::int64_t>(Level(Library, 1).renew_cost) + Level(Library, 3).renew_cost +
                             Level(Teaching, 2).renew_cost;
    Open();
    Choose(Library);
    EXPECT_EQ(Text("HdetailPanel/Body/AgingText"), "3");
    ASSERT_TRUE(Press("Body/RenewButton"));
    EXPECT_EQ(Text("HdetailPanel/Prompt/Dialog/Content"),
              "翻新所有老化设施共需" + CommonTool::ValueToCStr(sum) + "，是否现在翻新？");
    SetMoney(sum - 1);
    ASSERT_TRUE(Press("Prompt/Dialog/Right"));
    EXPECT_EQ(PromptLine(), MoneyLess());
    // All three are still aged: with one unit missing, not even the items the money would cover
    // are renewed.
    EXPECT_EQ(Hardware().GetAgingCount(), 3);
    SetMoney(sum);
    ASSERT_TRUE(Press("Prompt/Dialog/Right"));
    EXPECT_EQ(School().Money(), 0);
    EXPECT_EQ(Hardware().GetAgingCount(), 0);
    EXPECT_EQ(Hardware().GetHardware(Teaching, aged[2])->State(), HardwareState::Renew);
    EXPECT_EQ(Text("HdetailPanel/Body/AgingText"), "0");
    EXPECT_EQ(Seen(0), "简易教学楼||拆除|升级") << "back to the first kind";
}

// Starts each test with the batch panel open on the library, which has five upgradable items of
// level 1 and one at the top level.
class HdetailBatchTest : public HdetailControlTest {
protected:
    void SetUp() override
    {
        HdetailControlTest::SetUp();
        for (int i = 0; i < 5; ++i) Item(Library, 1, HardwareState::Normal);
        Item(Library, 4, HardwareState::Normal);
        Open();
        OpenBatch();
    }
    void OpenBatch()
    {
        ASSERT_TRUE(Press("Body/BatchButton"));
        // ASSERT_TRUE needs the option to exist under this very name, so a test that renames the
        // kind has to choose by position instead.
        ASSERT_TRUE(driver.Choose(std::string("Canvas/") + Batch + "KindDrop", std::string_view("图书馆")));
    }
    void Confirm(const std::string& count)
    {
        ASSERT_TRUE(driver.Type(std::string("Canvas/") + Batch + "CountInput", count));
        ASSERT_TRUE(Click(std::string(Batch) + "ConfirmButton"));
    }
    // Counts level 1 only, so the level 4 library is left out and the starting value is 5, not 6.
    int Normal() { return Hardware().GetHardHareCount(Library, 1, HardwareState::Normal); }
};

TEST_F(HdetailBatchTest, OffersTheUpgradableLevelsWithTheirCounts)
{
    auto& drop = *driver.Node(std::string("Canvas/") + Batch + "LevelDrop").GetComponent<Engine::Dropdown>();
    EXPECT_EQ(drop.options(), std::vector<std::string>{"小型"}) << "the top level is never offered";
    EXPECT_EQ(Text(std::string(Batch) + "CountText"), "5");
    EXPECT_EQ(Text(std::string(Batch) + "CountInput"), "5");
    // The cost shown is for one item even though the count field already holds 5.
    EXPECT_EQ(Text(std::string(Batch) + "CostText"), CommonTool::ValueToCStr(Level(Library, 1).upgrade_cost));
}

TEST_F(HdetailBatchTest, AChoiceIsKnownByItsRowNotItsText)
{
    // Two kinds shown under one name: the library's option still means the library.
    auto& library =
        const_cast<Velmora::Conf::HardwareKind&>(*Velmora::Conf::ConfManager::Instance().HardwareKinds.Get(Library));
    library.name = "教学楼";
    // The panel is closed and opened again so that its options are filled from the changed name.
    ASSERT_TRUE(Click(std::string(Batch) + "CancelButton"));
    ASSERT_TRUE(Press("Body/BatchButton"));
    // Options are counted from 0, so kind 5 is option 4. Choosing by text would be ambiguous now
    // that two options read the same.
    ASSERT_TRUE(driver.Choose(std::string("Canvas/") + Batch + "KindDrop", Library - 1));
    EXPECT_EQ(Text(std::string(Batch) + "CountText"), "5");
    SetMoney(Level(Library, 1).upgrade_cost);
    Confirm("1");
    EXPECT_EQ(Hardware().GetHardHareCount(Library, 1, HardwareState::Upgrade), 1);
    EXPECT_EQ(Hardware().GetHardHareCount(Teaching, 1, HardwareState::Upgrade), 0);
}

TEST_F(HdetailBatchTest, UpgradesTheChosenNumberOnly)
{
    const int cost = Level(Library, 1).upgrade_cost;
    // The factor is widened before multiplying, and one unit is taken off so that the money covers
    // one upgrade but not both. The batch must then do neither.
    SetMoney(2 * static_cast<std::int64_t>(cost) - 1);
    Confirm("2");
    EXPECT_EQ(BatchLine(), "升级费用不足！");
    EXPECT_EQ(Normal(), 5);
    SetMoney(2 * static_cast<std::int64_t>(cost));
    Confirm("2");
    EXPECT_FALSE(Active("HdetailPanel/UpgradePanel"));
    EXPECT_EQ(School().Money(), 0);
    EXPECT_EQ(Normal(), 3);
    EXPECT_EQ(Hardware().GetHardHareCount(Library, 1, HardwareState::Upgrade), 2);
}

TEST_F(HdetailBatchTest, BadCountsAreRefusedAndResetToTheAvailable)
{
    // There is plenty of money, so a refusal below can only be due to the count.
    SetMoney(1'000'000'000);
    // However long, a count is held whole; this one is no 32-bit number.
    const std::string field = std::string("Canvas/") + Batch + "CountInput";
    ASSERT_TRUE(driver.Type(field, "99999999999"));
    EXPECT_EQ(driver.TextOf(field), "99999999999");
    // These are zero, a negative, no number at all, one more than the 5 available, and a value too
    // large for 32 bits.
    for (const char* bad : {"0", "-1", "abc", "6", "99999999999"}) {
        Confirm(bad);
        EXPECT_EQ(BatchLine(), "升级数量错误！") << bad;
        EXPECT_EQ(Text(std::string(Batch) + "CountInput"), "5") << bad;
    }
    EXPECT_EQ(Normal(), 5);
    EXPECT_EQ(School().Money(), 1'000'000'000);
}

TEST_F(HdetailBatchTest, AKindWithNothingUpgradableOffersNoLevel)
{
    // The psychology centre (kind 10) has only a top-level item.
    Item(10, 3, HardwareState::Normal);
    ASSERT_TRUE(Click(std::string(Batch) + "CancelButton"));
    // The library is chosen first, so its level, count and cost are on show and the next choice
    // has to clear them.
    OpenBatch();
    ASSERT_TRUE(driver.Choose(std::string("Canvas/") + Batch + "KindDrop", std::string_view("心理咨询中心")));
    EXPECT_TRUE(
        driver.Node(std::string("Canvas/") + Batch + "LevelDrop").GetComponent<Engine::Dropdown>()->options().empty());
    for (const char* text : {"CountText", "CountInput", "CostText"})
        EXPECT_EQ(Text(std::string(Batch) + text), "0") << text;
    Confirm("1");
    // With no level to upgrade, the message is about the data, not about the count of 1.
    EXPECT_EQ(BatchLine(), "数据错误！");
}

TEST_F(HdetailControlTest, DrawsItsListsPromptAndBatchPanel)
{
    Engine::Sdl::Backend::Start({.audio = false});
    Item(Teaching, 2, HardwareState::Aging);
    Item(Teaching, 1, HardwareState::Build, 9);
    // A level the tables lack and a state the game does not name.
    Saved(Teaching, 9, static_cast<int>(HardwareState::Aging));
    Saved(Teaching, 1, 9, 6);
    Open();
    RenderShot::Shoot("hardware", "HdetailPanel", {"HdetailPanel/Body"});
    // Row 0 must be the aged level 2 building, since the level 9 one has a disabled action and
    // could not open the prompt.
    ASSERT_TRUE(Press("Body/RightView/Content/HdetailItem20/ActionButton"));
    RenderShot::Shoot("hardware", "HdetailPrompt", {"HdetailPanel/Prompt"});
    // The left button leaves the prompt without renewing, and the batch button can then be
    // pressed.
    ASSERT_TRUE(Press("Prompt/Dialog/Left"));
    ASSERT_TRUE(Press("Body/BatchButton"));
    RenderShot::Shoot("hardware", "HdetailBatch", {"HdetailPanel/UpgradePanel"});
    for (const auto& line : logged) EXPECT_EQ(line.find("missing"), std::string::npos) << line;
}

} // namespace
