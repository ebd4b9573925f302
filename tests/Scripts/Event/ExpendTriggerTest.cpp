#include "../FinanceFixture.h"
#include "Scripts/Data/ActivityInfo.h"
#include "Scripts/Data/HardwareInfo.h"
#include "Scripts/Data/StudentInfo.h"
#include "Scripts/Data/TeacherInfo.h"
#include "Scripts/SaveItem.h"

namespace {

// The money triggers alone on the shipped schedule.
class ExpendTriggerTest : public FinanceTest::StageTest {
protected:
    // Runs the game until a popup shows, for at most that many new days; "<title>@<day>" or "".
    std::string NextPopup(std::int32_t days)
    {
        std::int32_t day = stage->TimeManager().CurrentDay();
        while (!Active("PopupPanel")) {
            if (stage->TimeManager().CurrentDay() != day) {
                day = stage->TimeManager().CurrentDay();
                if (--days < 0) return "";
            }
            driver.StepFrames(1);
        }
        return Text("PopupPanel/Dialog/Title") + "@" + std::to_string(stage->TimeManager().CurrentDay());
    }
    std::string Title(const std::string& name) { return Conf().PopupMsgs.Get(name)->title; }
    std::vector<std::string> Posted()
    {
        std::vector<std::string> names;
        while (auto info = stage->EventManager().RemoveEvent())
            names.push_back(info->Name() + ":" + std::to_string(info->GetInt("level")));
        return names;
    }
};

TEST_F(ExpendTriggerTest, SponsorshipOnTheFirstReadiesTheBillOfTheThird)
{
    stage->TimeManager().Init(1, 11, 30);
    const std::int64_t money = School().Money();
    ASSERT_EQ(NextPopup(1), Title("ExpendAdd") + "@1");
    EXPECT_EQ(stage->TimeManager().CurrentMonth(), 12);
    EXPECT_FALSE(School().ExpendFlag()) << "the bill waits for the acknowledgement";
    ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
    EXPECT_TRUE(School().ExpendFlag());
    const std::int64_t sponsored = School().Money();
    EXPECT_GT(sponsored, money);

    ASSERT_EQ(NextPopup(2), Title("ExpendPay") + "@3");
    ASSERT_TRUE(Click("PopupPanel/Dialog/Right"));
    EXPECT_FALSE(School().ExpendFlag());
    EXPECT_EQ(NextPopup(5), "") << "one bill a month";
}

TEST_F(ExpendTriggerTest, NoBillWithoutTheFlagOnItsDay)
{
    stage->TimeManager().Init(1, 12, 2);
    EXPECT_EQ(NextPopup(2), "");
    EXPECT_EQ(stage->TimeManager().CurrentDay(), 5);
}

TEST_F(ExpendTriggerTest, TheFoundingMonthBillsNothingAndTheNextBillsIt)
{
    // A school opened on 1 July has no June to pay for, sponsored on the popup or earlier.
    ASSERT_EQ(stage->TimeManager().CurrentMonth(), 7);
    ASSERT_EQ(stage->TimeManager().CurrentYear(), 1);
    SetMoney(1);
    Post("ExpendAdd", {{"level", 3}});
    ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
    EXPECT_FALSE(School().ExpendFlag());
    auto* add = stage->EventProducer().GetEventTrigger("ExpendAdd");
    School().ActivityInfo().SetSponsorFlag(true);
    add->Start();
    add->Work();
    add->Stop();
    EXPECT_TRUE(Posted().empty());
    EXPECT_FALSE(School().ExpendFlag());
    EXPECT_EQ(NextPopup(3), "") << "no warning and no bill in July";

    // A later July bills June as usual.
    stage->TimeManager().Init(2, 7, 1);
    School().ActivityInfo().MonthHandle();
    School().ActivityInfo().SetSponsorFlag(true);
    add->Start();
    add->Work();
    add->Stop();
    EXPECT_TRUE(School().ExpendFlag());
    School().SetExpendFlag(false);

    // July's bill comes in August.
    stage->TimeManager().Init(1, 7, 31);
    ASSERT_EQ(NextPopup(1), Title("ExpendAdd") + "@1");
    ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
    ASSERT_EQ(NextPopup(2), Title("ExpendPay") + "@3");
    EXPECT_NE(Text("PopupPanel/Dialog/Content").find("7月学生生活费"), std::string::npos);
}

// Games saved early in the founding month by an earlier version hold a bill due there: loaded, the
// flag is gone, and the month runs on without a bill that cannot be made.
TEST_F(ExpendTriggerTest, AFoundingMonthSaveHoldingTheBillFlagLoadsWithoutIt)
{
    stage->TimeManager().Init(1, 7, 2);
    School().SetExpendFlag(true);
    const Velmora::Base::Table game = Velmora::Base::ParseJson(*stage->PackData().text);
    ASSERT_TRUE(game["school"]["expend_flag"].get<bool>());
    stage->StartOld(SaveItem(1, 1, 7, 2, "育才中学"), game);
    EXPECT_FALSE(School().ExpendFlag());
    EXPECT_EQ(NextPopup(5), "");
    // The schedule rows of the triggers this fixture leaves out are logged every day.
    for (const std::string& line : logged) EXPECT_EQ(line.find("failed"), std::string::npos) << line;
}

TEST_F(ExpendTriggerTest, SponsorshipTakenEarlierThisMonthReadiesTheBillAtOnce)
{
    stage->TimeManager().Init(1, 8, 1);
    School().ActivityInfo().MonthHandle();
    auto* add = stage->EventProducer().GetEventTrigger("ExpendAdd");
    ASSERT_NE(add, nullptr);
    School().ActivityInfo().SetSponsorFlag(true);
    add->Start();
    add->Work();
    add->Stop();
    EXPECT_TRUE(Posted().empty());
    EXPECT_TRUE(School().ExpendFlag());

    School().SetExpendFlag(false);
    School().ActivityInfo().SetSponsorFlag(false);
    add->Start();
    add->Work();
    add->Stop();
    EXPECT_EQ(Posted(), std::vector<std::string>{"ExpendAdd:3"});
    EXPECT_TRUE(School().ActivityInfo().SponsorFlag()) << "the automatic sponsorship counts as this month's";
    EXPECT_FALSE(School().ExpendFlag());
}

TEST_F(ExpendTriggerTest, TheWarningTriggerPostsNothingEvenForABillTheMoneyDoesNotCover)
{
    auto* warn = stage->EventProducer().GetEventTrigger("ExpendWarn");
    ASSERT_NE(warn, nullptr);
    stage->TimeManager().Init(2, 3, 2);
    for (const bool due : {false, true}) {
        SCOPED_TRACE(due);
        School().SetExpendFlag(due);
        SetMoney(0);
        warn->Start();
        warn->Work();
        warn->Stop();
        EXPECT_TRUE(Posted().empty());
        EXPECT_EQ(School().ExpendFlag(), due);
    }
}

TEST_F(ExpendTriggerTest, AShortSchoolGetsItsBillUnwarned)
{
    stage->TimeManager().Init(1, 11, 30);
    ASSERT_EQ(NextPopup(1), Title("ExpendAdd") + "@1");
    ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
    SetMoney(1);
    ASSERT_EQ(NextPopup(2), Title("ExpendPay") + "@3");
    EXPECT_EQ(Text("PopupPanel/Dialog/Right/Label"), Conf().PopupMsgs.Get("ExpendPay")->spare1) << "the loan offer";
}

} // namespace
