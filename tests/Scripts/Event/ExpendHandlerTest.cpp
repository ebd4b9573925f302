/*
 * Plays the monthly money popups: the bill, the sponsorship and the warning. A case sets the clock
 * and the money, posts an event, clicks through the popup and the panels it opens, then reads back
 * money, loan and the expend flag. That flag links the three: acknowledging the sponsorship or the
 * warning sets it, and paying the bill or going bankrupt clears it. Most bill amounts are worked
 * out by hand, so a change to the shipped tables has to be carried over to the constants.
 */
#include "../FinanceFixture.h"
#include "Scripts/Base/CommonTool.h"
#include "Scripts/Data/ActivityInfo.h"
#include "Scripts/Data/StudentInfo.h"
#include "Scripts/GameControl.h"

namespace {

// The new school's bill of 3 August (for July), worked out by hand from the shipped tables: three
// teachers of level 2 at 3800 and ten of level 1 at 2600; four buildings of level 1 kept for 4500,
// 2400, 1800 and 1500; ten first-year students living July's 10 class days at 6 each; and the
// first loan term's instalment, 300000 at 5% over 12 months (315000 / 12 rounded up).
constexpr std::int64_t kWages = 3 * 3800 + 10 * 2600;
// This makes 10200, which the sheet shortens to 1.0万, just as it shows the 37400 of wages as 3.7万.
constexpr std::int64_t kUpkeep = 4500 + 2400 + 1800 + 1500;
constexpr std::int64_t kLiving = 10 * 10 * 6;
// The debt holds the whole interest from the start: 300000 * 1.05 = 315000. Each instalment takes
// 26250 off it, exactly a twelfth.
constexpr std::int64_t kLoanDebt = 315000;
constexpr std::int64_t kInstalment = 26250;

class ExpendHandlerTest : public FinanceTest::StageTest {
protected:
    // One button serves three purposes, paying, borrowing or bankruptcy, so the cases read its
    // caption to know which is on offer.
    static constexpr const char* Right = "PopupPanel/Dialog/Right";
    std::string RightCaption() { return Text("PopupPanel/Dialog/Right/Label"); }
    // Ten first-year students, so that July's class days cost something.
    void FirstYearClass()
    {
        // The order matters: enrolment opens class 0, the students join it while it recruits, and
        // the new year turns it into the first-year class.
        Students().EnterEnroll();
        ASSERT_TRUE(
            Students().AppendStudent(0, Conf().StudentLevels.begin()->first, Velmora::Data::StudentSkill::None, 10));
        Students().EnterNewYear();
    }
    // The bill of 3 August, on screen.
    void ShowBill()
    {
        // The bill covers the month before the current one, so August is set before the event is
        // posted.
        stage->TimeManager().Init(1, 8, 3);
        // Set by hand in place of an acknowledged sponsorship, so that a case can see whether the
        // bill clears it.
        School().SetExpendFlag(true);
        Post("ExpendPay");
        ASSERT_TRUE(Active("PopupPanel"));
        ASSERT_EQ(stage->State(), StageState::Popup);
    }
    const Velmora::Conf::PopupMsg& Row(const std::string& name) { return *Conf().PopupMsgs.Get(name); }
};

// The order must match the captions array in the bill test, which is indexed by this value.
enum class Offer { Pay, Loan, Bankruptcy };

struct BillCase {
    // Becomes the last part of the test's name, so it must be unique in the suite and made of
    // letters, digits or underscores.
    const char* name;
    bool loan;         // the first term's loan is running
    std::int64_t over; // money minus the bill
    Offer offer;
};

// GoogleTest finds this overload by the argument's type and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const BillCase& c, std::ostream* os) { *os << c.name; }

class ExpendBillTest : public ExpendHandlerTest, public ::testing::WithParamInterface<BillCase> {};

// The popup, the sheet behind it and the payment all carry wages + upkeep + living + instalment;
// only money above the bill pays it.
TEST_P(ExpendBillTest, BillIsWagesUpkeepLivingAndInstalment)
{
    const BillCase& c = GetParam();
    FirstYearClass();
    // Without a loan the instalment is still listed, as 0, in both the popup and the sheet.
    const std::int64_t instalment = c.loan ? kInstalment : 0;
    if (c.loan) School().LoanStart(kLoanDebt, kInstalment);
    // With the loan this is 37400 + 10200 + 600 + 26250 = 74450, without it 48200.
    const std::int64_t total = kWages + kUpkeep + kLiving + instalment;
    SetMoney(total + c.over);
    ShowBill();
    using Velmora::Base::CommonTool;
    const std::string content = Text("PopupPanel/Dialog/Content");
    EXPECT_NE(content.find("教师工资" + CommonTool::ValueToCStr(kWages) + "，设施维护费" +
                           CommonTool::ValueToCStr(kUpkeep) + "，7月学生生活费600（每人每个上课日6元），贷款还款" +
                           CommonTool::ValueToCStr(instalment) + "，合计" + CommonTool::ValueToCStr(total)),
              std::string::npos)
        << content;

    ASSERT_TRUE(Click("PopupPanel/Dialog/Left"));
    // Each row reads "label|value", with the total first and the instalment last.
    EXPECT_EQ(Rows("SheetPanel/Body/View/Content"),
              (std::vector<std::string>{"总计|" + CommonTool::ValueToCStr(total), "教师工资|3.7万", "维护费用|1.0万",
                                        "生活费用|600", "归还贷款|" + CommonTool::ValueToCStr(instalment)}));
    ASSERT_TRUE(Click("SheetPanel/Body/CloseButton"));

    const char* captions[] = {"支付", "申请贷款", "破产"};
    // Checked before the click, so that a wrong offer stops the case here and not in a branch
    // meant for another one.
    ASSERT_EQ(RightCaption(), captions[static_cast<int>(c.offer)]);
    ASSERT_TRUE(Click(Right));
    switch (c.offer) {
    case Offer::Pay:
        EXPECT_FALSE(Active("PopupPanel"));
        // Only the surplus is left: 74451 - 74450 = 1.
        EXPECT_EQ(School().Money(), c.over);
        EXPECT_EQ(School().RestLoan(), c.loan ? kLoanDebt - kInstalment : 0);
        EXPECT_FALSE(School().ExpendFlag());
        break;
    case Offer::Loan:
        EXPECT_TRUE(Active("LoanPanel"));
        EXPECT_EQ(School().Money(), total + c.over) << "nothing is taken before the loan";
        break;
    case Offer::Bankruptcy:
        EXPECT_TRUE(Active("OverPanel"));
        EXPECT_TRUE(School().Break());
        EXPECT_EQ(School().Money(), total + c.over) << "bankruptcy pays nothing";
        break;
    }
}

// Money is taken one above, equal to and one below the bill. Equal money already counts as short;
// what is offered then depends on the loan, since a school with one running gets no second.
INSTANTIATE_TEST_SUITE_P(
    MoneyAroundTheBill, ExpendBillTest,
    ::testing::Values(BillCase{"LoanAbove", true, 1, Offer::Pay}, BillCase{"LoanAt", true, 0, Offer::Bankruptcy},
                      BillCase{"LoanBelow", true, -1, Offer::Bankruptcy}, BillCase{"Above", false, 1, Offer::Pay},
                      BillCase{"At", false, 0, Offer::Loan}, BillCase{"Below", false, -1, Offer::Loan}),
    [](const ::testing::TestParamInfo<BillCase>& info) { return std::string(info.param.name); });

TEST_F(ExpendHandlerTest, MoneyEqualToTheBillOffersALoanAndTheLoanRedrawsTheBill)
{
    const std::int64_t bill = kWages + kUpkeep; // no students: nothing for living
    SetMoney(bill);
    ShowBill();
    EXPECT_EQ(RightCaption(), Row("ExpendPay").spare1);

    // Cancelling the loan screen brings back the same offer.
    ASSERT_TRUE(Click(Right));
    ASSERT_TRUE(Active("LoanPanel"));
    EXPECT_TRUE(Active("PopupPanel"));
    ASSERT_TRUE(Click("LoanPanel/Body/CancelButton"));
    EXPECT_TRUE(Active("PopupPanel"));
    EXPECT_EQ(RightCaption(), Row("ExpendPay").spare1);
    // Cancelling must leave no debt behind, or the next click would offer bankruptcy instead of a
    // loan.
    EXPECT_EQ(School().RestLoan(), 0);

    // With the loan's money the bill can be paid; the first instalment is now on it.
    ASSERT_TRUE(Click(Right));
    ASSERT_TRUE(Click("LoanPanel/Body/ConfirmButton"));
    EXPECT_FALSE(Active("LoanPanel"));
    ASSERT_TRUE(Active("PopupPanel"));
    EXPECT_EQ(RightCaption(), Row("ExpendPay").right);
    EXPECT_EQ(School().Money(), bill + 300000);
    ASSERT_TRUE(Click(Right));
    EXPECT_FALSE(Active("PopupPanel"));
    // The loan brings the money to 347600 and the instalment brings the bill from 47600 to 73850,
    // which leaves 273750.
    EXPECT_EQ(School().Money(), 300000 - kInstalment);
    EXPECT_EQ(School().RestLoan(), kLoanDebt - kInstalment);
    EXPECT_FALSE(School().Break());
}

TEST_F(ExpendHandlerTest, RunningLoanAndTooLittleMoneyLeaveOnlyBankruptcy)
{
    // The size of this loan does not matter; that it is running is what rules out another.
    School().LoanStart(5000, 500);
    SetMoney(10);
    ShowBill();
    EXPECT_EQ(RightCaption(), "破产");
    ASSERT_TRUE(Click(Right));
    EXPECT_FALSE(Active("PopupPanel"));
    EXPECT_TRUE(Active("OverPanel"));
    // Bankruptcy leaves the popup state altogether, unlike the loan screen, which returns to the
    // bill.
    EXPECT_EQ(stage->State(), StageState::Init);
    EXPECT_TRUE(School().Break());
    // The flag is cleared although nothing was paid, so the bill is no longer due.
    EXPECT_FALSE(School().ExpendFlag());
    EXPECT_EQ(School().Money(), 10) << "bankruptcy pays nothing";
    EXPECT_NE(Text("OverPanel/Body/ContentText").find("剩余人民币10元"), std::string::npos);
}

TEST_F(ExpendHandlerTest, JanuaryBillIsForDecemberAndItsSheetReturnsToTheBill)
{
    // The month before January has to wrap round to 12 and not come out as 0.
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
    // Enough money at first, so that the popup opens with the payment on its button.
    SetMoney(10'000'000);
    ShowBill();
    // The money drops while the bill is open, so the click has to compare it again and not rely on
    // the offer made earlier.
    SetMoney(1);
    ASSERT_TRUE(Click(Right));
    EXPECT_TRUE(Active("PopupPanel"));
    EXPECT_TRUE(Active("PopupPanel/Dialog/Prompt"));
    EXPECT_EQ(Text("PopupPanel/Dialog/Prompt"), Conf().PromptKey("MoneyLess"));
    EXPECT_EQ(School().Money(), 1);
    // The flag stays set because the bill is still owed.
    EXPECT_TRUE(School().ExpendFlag());
}

// A loan gone wrong in a save: its instalment below 0 takes the bill below nothing. The popup and
// the sheet show the bill as it adds up; any money above that total pays it, none at all included,
// as nothing, and the bill ends as paid with its instalment booked as it stands.
TEST_F(ExpendHandlerTest, ABillBelowNothingIsPaidAsNothingAndEnds)
{
    constexpr std::int64_t instalment = -1'000'000;
    // 37400 + 10200 - 1000000 = -952400, with no students to add living costs. A negative amount
    // appears in plain digits, not shortened to 万.
    const std::string total = std::to_string(kWages + kUpkeep + instalment);
    for (const std::int64_t money : {std::int64_t{100}, std::int64_t{0}}) {
        SCOPED_TRACE(money);
        // Starting the loan anew puts the debt back to 2000000, which the first pass raised to
        // 3000000.
        School().LoanStart(2'000'000, instalment);
        SetMoney(money);
        ShowBill();
        EXPECT_NE(Text("PopupPanel/Dialog/Content").find("贷款还款" + std::to_string(instalment) + "，合计" + total),
                  std::string::npos)
            << Text("PopupPanel/Dialog/Content");
        ASSERT_TRUE(Click("PopupPanel/Dialog/Left"));
        const auto sheet = Rows("SheetPanel/Body/View/Content");
        // Stops the case before front() and back() if the sheet came out empty.
        ASSERT_EQ(sheet.size(), 5u);
        EXPECT_EQ(sheet.front(), "总计|" + total);
        EXPECT_EQ(sheet.back(), "归还贷款|" + std::to_string(instalment));
        ASSERT_TRUE(Click("SheetPanel/Body/CloseButton"));

        // Even 0 is above -952400, so payment is offered and not a loan or bankruptcy.
        ASSERT_EQ(RightCaption(), Row("ExpendPay").right);
        ASSERT_TRUE(Click(Right));
        EXPECT_FALSE(Active("PopupPanel"));
        EXPECT_FALSE(School().ExpendFlag());
        EXPECT_EQ(School().Money(), money) << "nothing is paid";
        // Booking the instalment as it stands subtracts a negative number: 2000000 - (-1000000) =
        // 3000000.
        EXPECT_EQ(School().RestLoan(), 3'000'000);
    }
}

TEST_F(ExpendHandlerTest, SponsorshipIsPaidOnAcknowledgementOrAfterFiveSeconds)
{
    // August, because in the founding month of July acknowledging the sponsorship does not set the
    // expend flag.
    stage->TimeManager().Init(1, 8, 1);
    // Sponsors are looked up by school level and then by tier; the 3 matches the level put on the
    // event below.
    const auto& conf_row = *Conf().SchoolSponsors.Get(School().Level()).Get(3);
    for (const bool wait : {false, true}) {
        SCOPED_TRACE(wait ? "automatic close" : "acknowledged");
        // The first pass leaves the flag set, so it is cleared for the second pass to prove
        // anything.
        School().SetExpendFlag(false);
        const std::int64_t money = School().Money();
        auto info = stage->EventManager().AllocEvent();
        info->SetName("ExpendAdd");
        info->SetInt("level", 3);
        // The queue takes over the event here, so info must not be used afterwards.
        stage->EventManager().AppendEvent(std::move(info));
        driver.StepFrames(1);
        ASSERT_TRUE(Active("PopupPanel"));
        // A result of 0 means that the content begins with this text, not just that it contains
        // it.
        EXPECT_EQ(Text("PopupPanel/Dialog/Content")
                      .find(std::string("校长大人:\n\u3000\u3000") + GameControl::FallbackSponsor +
                            "本月为学校提供赞助" + Velmora::Base::CommonTool::ValueToCStr(conf_row.money)),
                  0u)
            << Text("PopupPanel/Dialog/Content");
        if (wait) {
            // The two steps stand on either side of five seconds: still open at 4.5, closed by
            // 5.5.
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
    // An event without a level is paid as tier 1.
    EXPECT_EQ(School().Money(), money + Conf().SchoolSponsors.Get(School().Level()).Get(1)->money);
}

TEST_F(ExpendHandlerTest, TheWarningOpensBudgetAndSponsorAboveItUntilAcknowledged)
{
    stage->TimeManager().Init(1, 11, 2);
    Post("ExpendWarn");
    ASSERT_TRUE(Active("PopupPanel"));
    EXPECT_NE(Text("PopupPanel/Dialog/Content").find("11月的各项开支"), std::string::npos) << "the current month";

    ASSERT_TRUE(Click("PopupPanel/Dialog/Left"));
    EXPECT_TRUE(Active("BudgetPanel"));
    ASSERT_TRUE(Click("BudgetPanel/Body/CloseButton"));

    // Read after the budget screen is closed, so the rise below comes from the sponsor button
    // alone.
    const std::int64_t money = School().Money();
    ASSERT_TRUE(Click("PopupPanel/Dialog/Right"));
    EXPECT_TRUE(Active("SponsorPanel"));
    EXPECT_EQ(stage->State(), StageState::Popup);
    // The sponsorship is paid as its panel opens, before anything on it is pressed.
    EXPECT_GT(School().Money(), money);
    ASSERT_TRUE(Click("SponsorPanel/Body/ButtonPanel1/CloseButton"));
    EXPECT_EQ(stage->State(), StageState::Popup);
    EXPECT_TRUE(Active("PopupPanel"));
    // Taking a sponsorship from the warning does not make the bill due; the middle button does
    // that.
    EXPECT_FALSE(School().ExpendFlag());

    ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
    EXPECT_FALSE(Active("PopupPanel"));
    EXPECT_TRUE(School().ExpendFlag());
}

} // namespace
