#include "../FinanceFixture.h"
#include "Scripts/Base/CommonTool.h"
#include "Scripts/Data/ActivityInfo.h"
#include "Scripts/GameControl.h"
#include "Scripts/Command/MonthBill.h"

namespace {

class ExpendHandlerTest : public FinanceTest::StageTest {
protected:
    static constexpr const char* Right = "PopupPanel/Dialog/Right";
    std::int64_t Bill() { return Velmora::Command::MonthBill::Of(School(), Velmora::Command::MonthBill::BilledMonth(stage->TimeManager().CurrentMonth())).Total(); }
    std::string RightCaption() { return Text("PopupPanel/Dialog/Right/Label"); }
    // The bill of 3 August, on screen.
    void ShowBill()
    {
        stage->TimeManager().Init(1, 8, 3);
        School().SetExpendFlag(true);
        Post("ExpendPay");
        ASSERT_TRUE(Active("PopupPanel"));
        ASSERT_EQ(stage->State(), StageState::Popup);
    }
    const Velmora::Conf::PopupMsg& Row(const std::string& name) { return *Conf().PopupMsgs.Get(name); }
};

TEST_F(ExpendHandlerTest, PaidBillTakesTheTotalAndOneLoanInstalment)
{
    School().LoanStart(1000, 300);
    SetMoney(10'000'000);
    const std::int64_t total = Bill();
    ShowBill();
    const std::string content = Text("PopupPanel/Dialog/Content");
    EXPECT_NE(content.find("7月学生生活费"), std::string::npos) << content;
    EXPECT_NE(content.find("贷款还款300，合计" + Velmora::Base::CommonTool::ValueToCStr(total)), std::string::npos) << content;
    EXPECT_EQ(RightCaption(), Row("ExpendPay").right);
    EXPECT_FALSE(Active("PopupPanel/Dialog/Middle")) << "the bill has no other way out";

    ASSERT_TRUE(Click(Right));
    EXPECT_FALSE(Active("PopupPanel"));
    EXPECT_EQ(School().Money(), 10'000'000 - total);
    EXPECT_EQ(School().RestLoan(), 700);
    EXPECT_FALSE(School().ExpendFlag());
}

TEST_F(ExpendHandlerTest, MoneyEqualToTheBillOffersALoanAndTheLoanRedrawsTheBill)
{
    SetMoney(Bill());
    ShowBill();
    EXPECT_EQ(RightCaption(), Row("ExpendPay").spare1);

    // Cancelling the loan screen brings back the same offer.
    ASSERT_TRUE(Click(Right));
    ASSERT_TRUE(Active("LoanPanel"));
    EXPECT_TRUE(Active("PopupPanel"));
    ASSERT_TRUE(Click("LoanPanel/Body/CancelButton"));
    EXPECT_TRUE(Active("PopupPanel"));
    EXPECT_EQ(RightCaption(), Row("ExpendPay").spare1);
    EXPECT_EQ(School().RestLoan(), 0);

    // With the loan's money the bill can be paid; the first instalment is now on it.
    ASSERT_TRUE(Click(Right));
    ASSERT_TRUE(Click("LoanPanel/Body/ConfirmButton"));
    EXPECT_FALSE(Active("LoanPanel"));
    ASSERT_TRUE(Active("PopupPanel"));
    EXPECT_EQ(RightCaption(), Row("ExpendPay").right);
    const std::int64_t total = Bill();
    const std::int64_t money = School().Money();
    ASSERT_TRUE(Click(Right));
    EXPECT_FALSE(Active("PopupPanel"));
    EXPECT_EQ(School().Money(), money - total);
    EXPECT_FALSE(School().Break());
}

TEST_F(ExpendHandlerTest, RunningLoanAndTooLittleMoneyLeaveOnlyBankruptcy)
{
    School().LoanStart(5000, 500);
    SetMoney(10);
    ShowBill();
    EXPECT_EQ(RightCaption(), "破产");
    ASSERT_TRUE(Click(Right));
    EXPECT_FALSE(Active("PopupPanel"));
    EXPECT_TRUE(Active("OverPanel"));
    EXPECT_EQ(stage->State(), StageState::Init);
    EXPECT_TRUE(School().Break());
    EXPECT_FALSE(School().ExpendFlag());
    EXPECT_EQ(School().Money(), 10) << "bankruptcy pays nothing";
    EXPECT_NE(Text("OverPanel/Body/ContentText").find("剩余人民币10元"), std::string::npos);
}

TEST_F(ExpendHandlerTest, JanuaryBillIsForDecemberAndItsSheetReturnsToTheBill)
{
    stage->TimeManager().Init(2, 1, 3);
    School().SetExpendFlag(true);
    Post("ExpendPay");
    ASSERT_TRUE(Active("PopupPanel"));
    EXPECT_NE(Text("PopupPanel/Dialog/Content").find("12月学生生活费"), std::string::npos);
    ASSERT_TRUE(Click("PopupPanel/Dialog/Left"));
    ASSERT_TRUE(Active("SheetPanel"));
    EXPECT_EQ(Text("SheetPanel/Body/TitleText"), "12月支出");
    ASSERT_TRUE(Click("SheetPanel/Body/CloseButton"));
    EXPECT_TRUE(Active("PopupPanel"));
    EXPECT_EQ(stage->State(), StageState::Popup);
}

TEST_F(ExpendHandlerTest, PaymentThatNoLongerFitsIsRefusedAndTheBillStays)
{
    SetMoney(10'000'000);
    ShowBill();
    SetMoney(1);
    ASSERT_TRUE(Click(Right));
    EXPECT_TRUE(Active("PopupPanel"));
    EXPECT_TRUE(Active("PopupPanel/Dialog/Prompt"));
    EXPECT_EQ(Text("PopupPanel/Dialog/Prompt"), Conf().PromptKey("MoneyLess"));
    EXPECT_EQ(School().Money(), 1);
    EXPECT_TRUE(School().ExpendFlag());
}

TEST_F(ExpendHandlerTest, SponsorshipIsPaidOnAcknowledgementOrAfterFiveSeconds)
{
    const auto& conf_row = *Conf().SchoolSponsors.Get(School().Level()).Get(3);
    for (const bool wait : {false, true}) {
        SCOPED_TRACE(wait ? "automatic close" : "acknowledged");
        School().SetExpendFlag(false);
        const std::int64_t money = School().Money();
        auto info = stage->EventManager().AllocEvent();
        info->SetName("ExpendAdd");
        info->SetInt("level", 3);
        stage->EventManager().AppendEvent(std::move(info));
        driver.StepFrames(1);
        ASSERT_TRUE(Active("PopupPanel"));
        EXPECT_EQ(Text("PopupPanel/Dialog/Content").find(std::string("校长大人:\n\u3000\u3000") + GameControl::FallbackSponsor +
                                                         "本月为学校提供赞助" + Velmora::Base::CommonTool::ValueToCStr(conf_row.money)),
                  0u)
            << Text("PopupPanel/Dialog/Content");
        if (wait) {
            driver.StepSeconds(4.5f);
            EXPECT_TRUE(Active("PopupPanel"));
            driver.StepSeconds(1.0f);
        } else {
            ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
        }
        EXPECT_FALSE(Active("PopupPanel"));
        EXPECT_EQ(School().Money(), money + conf_row.money);
        EXPECT_TRUE(School().ExpendFlag());
        driver.StepFrames(1);
    }
}

TEST_F(ExpendHandlerTest, SponsorshipOfAnEventWithoutLevelTakesTheLowestTier)
{
    const std::int64_t money = School().Money();
    Post("ExpendAdd");
    ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
    EXPECT_EQ(School().Money(), money + Conf().SchoolSponsors.Get(School().Level()).Get(1)->money);
}

TEST_F(ExpendHandlerTest, RestoredWarningOpensBudgetAndSponsorAboveItUntilAcknowledged)
{
    stage->TimeManager().Init(1, 11, 2);
    Post("ExpendWarn");
    ASSERT_TRUE(Active("PopupPanel"));
    EXPECT_NE(Text("PopupPanel/Dialog/Content").find("11月的各项开支"), std::string::npos);

    ASSERT_TRUE(Click("PopupPanel/Dialog/Left"));
    EXPECT_TRUE(Active("BudgetPanel"));
    ASSERT_TRUE(Click("BudgetPanel/Body/CloseButton"));

    const std::int64_t money = School().Money();
    ASSERT_TRUE(Click("PopupPanel/Dialog/Right"));
    EXPECT_TRUE(Active("SponsorPanel"));
    EXPECT_EQ(stage->State(), StageState::Popup);
    EXPECT_GT(School().Money(), money);
    ASSERT_TRUE(Click("SponsorPanel/Body/ButtonPanel1/CloseButton"));
    EXPECT_EQ(stage->State(), StageState::Popup);
    EXPECT_TRUE(Active("PopupPanel"));
    EXPECT_FALSE(School().ExpendFlag());

    ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
    EXPECT_FALSE(Active("PopupPanel"));
    EXPECT_TRUE(School().ExpendFlag());
}

} // namespace
