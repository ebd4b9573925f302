/*
 * Drives the publicity, club and policy screens through typed text and clicks, then reads back
 * labels, list rows and the school's own state. Expected figures come from the loaded tables, so
 * changed prices or bounds move the expectations with them. Repute is set before the publicity
 * dialog opens, because its labels are read right after opening, while money may change with a
 * dialog open. Refusals are followed by a retry in the same dialog, so the order of steps inside a
 * test matters. The last test leaves the panels aside and works on the policy data and the ticker
 * queue.
 */
#include "MainRoadFixture.h"

#include <deque>
#include <limits>
#include <string>

#include "Engine/Prefab.h"
#include "Scripts/Base/CommonTool.h"
#include "Scripts/Base/TextFormat.h"
#include "Scripts/Conf/SchoolRepute.h"
#include "Scripts/CorporControl.h"
#include "Scripts/Data/CorporInfo.h"
#include "Scripts/Data/PolicyInfo.h"
#include "Scripts/PolicyControl.h"
#include "Scripts/ShowControl.h"
#include "Scripts/SpreadControl.h"

namespace {

using Velmora::Conf::ConfManager;

// Publicity, clubs and policies on a small school: the main action, refusals for money and for
// state, and closing.
class SchoolActionScreensTest : public MainRoadTest::StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        HeldSchool();
    }
    // A screen nested in another (the publicity dialog in the status sheet) opens over its parent.
    void Open(const std::string& panel)
    {
        // The text before the first slash is the parent, so "StatusPanel/SpreadPanel" activates
        // "StatusPanel" first; a plain path such as "CorporPanel" skips this step.
        if (panel.find('/') != std::string::npos) root->Find(panel.substr(0, panel.find('/')))->SetActive(true);
        root->Find(panel)->GetComponent<ScreenControl>()->Show(nullptr);
    }
    bool Type(const std::string& path, const std::string& text) { return driver.Type("Canvas/" + path, text); }
    // A hidden line reads as empty, so text left in an inactive prompt cannot satisfy an
    // expectation.
    std::string Line(const std::string& path) { return Active(path) ? Text(path) : ""; }
    void SetRepute(std::int32_t repute)
    {
        // Going down by the whole current repute cancels the starting value before the target is
        // added: 37 - 37 + 50 gives 50.
        School().DecreaseRepute(School().Repute());
        School().IncreaseRepute(repute);
    }
    // A band with a ceiling and one without, from the shipped tables.
    const Velmora::Conf::SchoolRepute* Band(bool ceiling)
    {
        // With true this takes the first band in table order whose ceiling lies above a lower
        // bound of at least 0, so a school placed at down_repute has room to buy repute. The
        // pointer is borrowed from the table and must not outlive it.
        for (const auto& band : ConfManager::Instance().SchoolReputes)
            if ((band->spread_limit != 0) == ceiling && band->down_repute >= 0 &&
                band->spread_limit > band->down_repute)
                return band.get();
        return nullptr;
    }
};

TEST_F(SchoolActionScreensTest, PublicityBuysReputeUpToTheBandCeiling)
{
    const auto* band = Band(true);
    ASSERT_NE(band, nullptr);
    SetRepute(band->down_repute);
    // The room in points times the price of a point; the cast widens the room first, so the
    // product is formed in 64 bits. A room of 20 at 5000 a point gives 100000.
    const std::int64_t most = static_cast<std::int64_t>(band->spread_limit - band->down_repute) * band->money_point;
    Open("StatusPanel/SpreadPanel");
    EXPECT_EQ(Text("StatusPanel/SpreadPanel/Body/NowText"), std::to_string(band->down_repute));
    EXPECT_EQ(Text("StatusPanel/SpreadPanel/Body/NowExtra"), band->name);
    EXPECT_EQ(Text("StatusPanel/SpreadPanel/Body/UpText"), std::to_string(band->spread_limit - band->down_repute));
    EXPECT_EQ(Text("StatusPanel/SpreadPanel/Body/UseExtra"), "最大" + Velmora::Base::CommonTool::ValueToCStr(most));

    // Nothing has been typed yet, which is answered differently from a typed 0.
    ASSERT_TRUE(Click("StatusPanel/SpreadPanel/Body/ConfirmButton"));
    EXPECT_EQ(Line("StatusPanel/SpreadPanel/Body/PromptText"), "请先输入金额！");
    // The field counts in units of 10000, and this is the smallest whole count above the maximum:
    // 100000 / 10000 + 1 is 11, or 110000. Twice that money is at hand, so the ceiling alone can
    // be the reason for the refusal.
    const std::int64_t units = most / 10000 + 1;
    SetMoney(units * 10000 * 2);
    ASSERT_TRUE(Type("StatusPanel/SpreadPanel/Body/UseInput", std::to_string(units)));
    ASSERT_TRUE(Click("StatusPanel/SpreadPanel/Body/ConfirmButton"));
    EXPECT_EQ(Line("StatusPanel/SpreadPanel/Body/PromptText"), "金额超过最大限制！");
    EXPECT_EQ(School().Money(), units * 10000 * 2) << "a refusal takes nothing";

    // Rounded down to whole units, since the field cannot express the rest: a maximum of 125000
    // leaves 120000, typed as 12.
    const std::int64_t spend = (most / 10000) * 10000;
    ASSERT_GT(spend, 0);
    // One short of the price, with the amount inside the ceiling, so the answer must come from the
    // money rule.
    SetMoney(spend - 1);
    ASSERT_TRUE(Type("StatusPanel/SpreadPanel/Body/UseInput", std::to_string(most / 10000)));
    ASSERT_TRUE(Click("StatusPanel/SpreadPanel/Body/ConfirmButton"));
    EXPECT_EQ(Line("StatusPanel/SpreadPanel/Body/PromptText"), "宣传费用不足！");
    EXPECT_EQ(School().Repute(), band->down_repute);

    SetMoney(spend);
    // The amount typed before the refusal is still in the field, so the click alone repeats the
    // order.
    ASSERT_TRUE(Click("StatusPanel/SpreadPanel/Body/ConfirmButton"));
    EXPECT_FALSE(Active("StatusPanel/SpreadPanel")) << "a spent campaign closes the dialog";
    EXPECT_EQ(School().Money(), 0);
    EXPECT_EQ(School().Repute(), band->down_repute + spend / band->money_point);
}

TEST_F(SchoolActionScreensTest, PublicityBelowNothingOrPastTheCeilingIsRefused)
{
    const std::string body = "StatusPanel/SpreadPanel/Body/";
    // An ASSERT that fails in here leaves the lambda, not the test, so later calls still run; the
    // trace names the typed text in their messages. Each call relies on the dialog being open
    // already and checks that it stays open for the next.
    const auto refused = [&](const std::string& typed, const std::string& prompt) {
        SCOPED_TRACE(typed);
        const std::int64_t money = School().Money();
        const std::int32_t repute = School().Repute();
        ASSERT_TRUE(Type(body + "UseInput", typed));
        EXPECT_EQ(Text(body + "UseInput"), typed) << "the field takes what is typed, however long";
        ASSERT_TRUE(Click(body + "ConfirmButton"));
        EXPECT_EQ(Line(body + "PromptText"), prompt);
        EXPECT_TRUE(Active("StatusPanel/SpreadPanel"));
        EXPECT_EQ(School().Money(), money);
        EXPECT_EQ(School().Repute(), repute);
    };
    SetRepute(Band(true)->down_repute);
    Open("StatusPanel/SpreadPanel");
    // No money pays an amount below nothing, however far below.
    refused("-1", "宣传费用不足！");
    // This fits 64 bits as typed, but not once multiplied by 10000; the answer must stay the one
    // given for -1.
    refused("-9223372036854775807", "宣传费用不足！");

    // Yuan past what 64 bits hold are past every ceiling.
    refused("922337203685478", "金额超过最大限制！");
    // The amount before this one is the first whose yuan overflow: 922337203685478 * 10000 is
    // 9223372036854780000, above 9223372036854775807. This one does not fit even before the
    // multiplication.
    refused("99999999999999999999", "金额超过最大限制！");
    refused("-99999999999999999999", "宣传费用不足！");

    // Without a ceiling such an amount is more than any school holds: the money rule answers. The
    // shipped bands all have one; the tables load anew for each test.
    auto& open = const_cast<Velmora::Conf::SchoolRepute&>(*Band(true));
    // Zero stands for no ceiling. Band(true) would skip this band from here on, so the reference
    // taken above is used for the rest of the case.
    open.spread_limit = 0;
    SetRepute(open.down_repute);
    // Even the largest amount a school can hold is less than the yuan asked for below, so the
    // money rule has to refuse without wrapping round.
    SetMoney(std::numeric_limits<std::int64_t>::max());
    Open("StatusPanel/SpreadPanel");
    refused("922337203685478", "宣传费用不足！");
    refused("99999999999999999999", "宣传费用不足！");
    refused("-922337203685478", "宣传费用不足！");

    // The top band's repute goes on past its ceiling: the room is negative, and so is the most.
    const auto& top = *ConfManager::Instance().SchoolReputes.back();
    // Guards the case below: the band changed above must not be the top one, which needs its
    // ceiling here.
    ASSERT_NE(top.spread_limit, 0);
    ASSERT_GT(top.up_repute, top.spread_limit);
    SetRepute(top.spread_limit + 10);
    Open("StatusPanel/SpreadPanel");
    EXPECT_EQ(Text(body + "UpText"), "-10");
    EXPECT_EQ(Text(body + "UseExtra"), "最大" + Velmora::Base::CommonTool::ValueToCStr(-10LL * top.money_point));
    // With a negative maximum even 0 lies above it, so the ceiling refuses an amount that
    // otherwise just closes the dialog.
    refused("0", "金额超过最大限制！");
}

TEST_F(SchoolActionScreensTest, PublicityOfZeroClosesAndCancelReturns)
{
    bool called = false;
    root->Find("StatusPanel")->SetActive(true);
    // Shown directly instead of through Open, which passes no callback; the parent therefore has
    // to be activated by hand first.
    root->Find("StatusPanel/SpreadPanel")->GetComponent<SpreadControl>()->Show([&] { called = true; });
    const std::int64_t money = School().Money();
    ASSERT_TRUE(Type("StatusPanel/SpreadPanel/Body/UseInput", "0"));
    ASSERT_TRUE(Click("StatusPanel/SpreadPanel/Body/ConfirmButton"));
    EXPECT_FALSE(Active("StatusPanel/SpreadPanel"));
    EXPECT_TRUE(called);
    EXPECT_EQ(School().Money(), money);
    Open("StatusPanel/SpreadPanel");
    ASSERT_TRUE(Click("StatusPanel/SpreadPanel/Body/BudgetButton"));
    EXPECT_TRUE(Active("StatusPanel/SpreadPanel/BudgetPanel"));
    ASSERT_TRUE(Click("StatusPanel/SpreadPanel/BudgetPanel/Body/CloseButton"));
    ASSERT_TRUE(Click("StatusPanel/SpreadPanel/Body/CancelButton"));
    EXPECT_FALSE(Active("StatusPanel/SpreadPanel"));
}

TEST_F(SchoolActionScreensTest, ClubsNeedATermAndTheirLevelAndCostNothing)
{
    const auto& clubs = ConfManager::Instance().SchoolCorpors;
    // The rows follow the table's order, so its first entry is the club behind CorporItem0.
    const auto& first = *clubs.begin()->second;
    const std::string items = "CorporPanel/Body/View/Content/";
    Open("CorporPanel");
    ASSERT_EQ(Rows("CorporPanel/Body/View/Content").size(), clubs.size());
    EXPECT_EQ(Rows("CorporPanel/Body/View/Content")[0], "1|" + first.name + "|" + first.desc + "|" + first.create);
    ASSERT_TRUE(Click(items + "CorporItem0/Button"));
    EXPECT_EQ(Text("CorporPanel/Prompt/Dialog/Title"), ConfManager::Instance().PromptInfos.Get("TeachLimit")->title)
        << "no term runs";
    ASSERT_TRUE(Click("CorporPanel/Prompt/Dialog/Middle"));
    EXPECT_FALSE(School().CorporInfo().HasExist(first.id));

    // The same click was refused before this call; with the term running it leads to a
    // confirmation instead.
    School().TeachStart(true);
    const std::int64_t money = School().Money();
    ASSERT_TRUE(Click(items + "CorporItem0/Button"));
    ASSERT_TRUE(Click("CorporPanel/Prompt/Dialog/Right"));
    EXPECT_TRUE(School().CorporInfo().HasExist(first.id));
    EXPECT_EQ(Text(items + "CorporItem0/Button/Label"), first.dismiss) << "the row now dismisses";
    EXPECT_EQ(Text("CorporPanel/Body/ChangeText"),
              Velmora::Base::Format("{0:F1}", {School().CorporInfo().GetEffect(2)}));
    // Dismissing takes this single click, with no dialog to confirm, unlike founding.
    ASSERT_TRUE(Click(items + "CorporItem0/Button"));
    EXPECT_FALSE(School().CorporInfo().HasExist(first.id)) << "dismissed at once";
    EXPECT_EQ(School().Money(), money);

    // A club above the school's level names the level it needs.
    int above = -1, index = 0;
    // The index counts every club passed, because rows are named by position and not by id: limits
    // of 1, 1 and 2 at level 1 give row 2.
    for (const auto& [id, club] : clubs) {
        if (above < 0 && club->limit > School().Level()) above = index;
        ++index;
    }
    ASSERT_GE(above, 0);
    ASSERT_TRUE(Click(items + "CorporItem" + std::to_string(above) + "/Button"));
    EXPECT_EQ(Text("CorporPanel/Prompt/Dialog/Title"), ConfManager::Instance().PromptInfos.Get("LevelLimit")->title);
    ASSERT_TRUE(Click("CorporPanel/Prompt/Dialog/Middle"));
    ASSERT_TRUE(Click("CorporPanel/Body/CloseButton"));
    EXPECT_FALSE(Active("CorporPanel"));
}

TEST_F(SchoolActionScreensTest, PoliciesAdoptForTheirPriceAndCancelWithoutRefund)
{
    const auto& group = ConfManager::Instance().SchoolPolicys.begin()->second;
    const Velmora::Conf::SchoolPolicy* policy = nullptr;
    // Entries with show at 0 get no row, so the first shown policy of the first group is the one
    // expected in row 0.
    for (const auto& [id, conf] : group)
        if (conf->show != 0 && !policy) policy = conf.get();
    ASSERT_NE(policy, nullptr);
    const std::string list = "PolicyPanel/Body/View/Content";
    Open("PolicyPanel");
    std::vector<std::string> rows = Rows(list);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], std::to_string(policy->id) + "|" + policy->name + "|" + policy->use);

    SetMoney(policy->cost - 1);
    ASSERT_TRUE(Click(list + "/PolicyItem0/Button"));
    ASSERT_TRUE(Click("PolicyPanel/Prompt/Dialog/Right"));
    EXPECT_EQ(Text("PolicyPanel/Prompt/Dialog/Prompt"), ConfManager::Instance().PromptKey("MoneyLess"));
    EXPECT_TRUE(Active("PolicyPanel/Prompt"));
    EXPECT_FALSE(School().PolicyInfo().HasExist(policy->id));

    SetMoney(policy->cost);
    // The refusal left the dialog open, so confirming again after the money is raised completes
    // the same adoption.
    ASSERT_TRUE(Click("PolicyPanel/Prompt/Dialog/Right"));
    EXPECT_FALSE(Active("PolicyPanel/Prompt"));
    EXPECT_EQ(School().Money(), 0) << "a price equal to the money leaves 0";
    EXPECT_EQ(School().PolicyInfo().GetPolicy(policy->id), policy->day);
    // The vector is a copy from before the adoption and has to be read again to see the changed
    // button label.
    rows = Rows(list);
    EXPECT_EQ(rows[0], std::to_string(policy->id) + "|" + policy->name + "|" + policy->unuse)
        << "only the policy in force";

    ASSERT_TRUE(Click(list + "/PolicyItem0/Button"));
    EXPECT_FALSE(School().PolicyInfo().HasExist(policy->id)) << "cancelled at once";
    EXPECT_EQ(School().Money(), 0) << "without refund";
    EXPECT_EQ(Rows(list)[0], std::to_string(policy->id) + "|" + policy->name + "|" + policy->use);
    ASSERT_TRUE(Click("PolicyPanel/Body/CloseButton"));
    EXPECT_FALSE(Active("PolicyPanel"));
}

// A timed policy that runs out just leaves the school; nothing on the stage tells of it.
TEST_F(SchoolActionScreensTest, APolicyThatRunsOutLeavesTheTickerAsItWas)
{
    const Velmora::Conf::SchoolPolicy* policy = nullptr;
    // Only a policy with a positive day count can run out, so others are passed over.
    for (const auto& [id, conf] : ConfManager::Instance().SchoolPolicy2s)
        if (conf->show != 0 && conf->day > 0 && !policy) policy = conf.get();
    ASSERT_NE(policy, nullptr);
    stage->ShowControl = Engine::Prefab::Instantiate("Prefab/TopBar", root)->GetComponent<ShowControl>();
    const std::deque<std::string> queued = stage->ShowControl->Queue();
    // Two days are set whatever the table says, so the two daily calls below bring the policy to
    // its end.
    School().PolicyInfo().SetPolicy(policy->id, 2);
    School().PolicyInfo().Dayhandle();
    School().PolicyInfo().Dayhandle();
    EXPECT_FALSE(School().PolicyInfo().HasExist(policy->id));
    EXPECT_EQ(stage->ShowControl->Queue(), queued);
}

} // namespace
