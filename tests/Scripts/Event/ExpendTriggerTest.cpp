#include <cctype>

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
    // The month the bill on screen names for its living costs.
    int BilledMonth()
    {
        const std::string content = Text("PopupPanel/Dialog/Content");
        const std::size_t end = content.find("月学生生活费");
        std::size_t begin = end;
        while (begin > 0 && std::isdigit(static_cast<unsigned char>(content[begin - 1]))) --begin;
        return end == std::string::npos ? 0 : std::stoi(content.substr(begin, end - begin));
    }
    // Plays until the date, acknowledging the sponsorships and paying the bills: each bill as
    // "<date>:<month billed>".
    std::vector<std::string> BillsUntil(int year, int month, int day)
    {
        using Velmora::Base::DateCode;
        const auto& clock = stage->TimeManager();
        std::vector<std::string> bills;
        for (int frames = 0;
             DateCode(clock.CurrentYear(), clock.CurrentMonth(), clock.CurrentDay()) < DateCode(year, month, day);
             ++frames) {
            if (frames > 5000) {
                ADD_FAILURE() << "the game stopped";
                break;
            }
            if (!Active("PopupPanel")) {
                driver.StepFrames(1);
            } else if (Text("PopupPanel/Dialog/Title") == Title("ExpendPay")) {
                bills.push_back(std::to_string(clock.CurrentYear()) + "-" + std::to_string(clock.CurrentMonth()) + "-" +
                                std::to_string(clock.CurrentDay()) + ":" + std::to_string(BilledMonth()));
                Click("PopupPanel/Dialog/Right");
            } else {
                Click("PopupPanel/Dialog/Middle");
            }
        }
        return bills;
    }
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

// Every month a school has ends with a bill, also one before the founding date, which a save can
// hold (year 0, or January to June of year 1); only a new game's first day has no month behind it.
TEST_F(ExpendTriggerTest, EveryMonthEndedBillsItButTheOneBeforeANewGamesFirstDay)
{
    struct Row {
        int year, month, day; // 0: a new game
        std::size_t bills;
        std::string first, last; // "<date of the bill>:<month billed>"
    };
    const Row rows[] = {{0, 0, 0, 2, "1-8-3:7", "1-9-3:8"},
                        {0, 7, 1, 14, "0-8-3:7", "1-9-3:8"},
                        {1, 1, 15, 8, "1-2-3:1", "1-9-3:8"},
                        {1, 6, 30, 3, "1-7-3:6", "1-9-3:8"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.year) + "-" + std::to_string(row.month) + "-" + std::to_string(row.day));
        if (row.month == 0) {
            stage->StartNew("育才中学", false);
            stage->OnGuideCompleted(); // the first day's sponsorship is queued
        } else {
            stage->TimeManager().Init(row.year, row.month, row.day);
            const Velmora::Base::Table game = Velmora::Base::ParseJson(*stage->PackData().text);
            stage->StartOld(SaveItem(1, row.year, row.month, row.day, "育才中学"), game);
        }
        SetMoney(1'000'000'000);
        const std::vector<std::string> bills = BillsUntil(1, 9, 5);
        EXPECT_EQ(bills.size(), row.bills);
        if (bills.empty()) continue;
        EXPECT_EQ(bills.front(), row.first);
        EXPECT_EQ(bills.back(), row.last);
    }
}

// A bill due when the game was saved is due when it loads, whatever the date, and is posted for the
// month before.
TEST_F(ExpendTriggerTest, ASavedPendingBillIsKeptOnEveryDate)
{
    struct Row {
        int year, month;
    };
    for (const Row row : {Row{0, 3}, Row{1, 5}, Row{1, 7}, Row{2, 7}}) {
        SCOPED_TRACE(std::to_string(row.year) + "-" + std::to_string(row.month));
        stage->TimeManager().Init(row.year, row.month, 2);
        School().SetExpendFlag(true);
        const Velmora::Base::Table game = Velmora::Base::ParseJson(*stage->PackData().text);
        stage->StartOld(SaveItem(1, row.year, row.month, 2, "育才中学"), game);
        EXPECT_TRUE(School().ExpendFlag());
        ASSERT_EQ(NextPopup(1), Title("ExpendPay") + "@3");
        EXPECT_EQ(BilledMonth(), row.month - 1);
        ASSERT_TRUE(Click("PopupPanel/Dialog/Right"));
        EXPECT_FALSE(Active("PopupPanel")) << "paid";
    }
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
