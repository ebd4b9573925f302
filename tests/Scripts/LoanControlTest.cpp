/*
 * Checks the loan dialog and the figures behind it: the debt is the amount plus interest cut to a
 * whole number, and the instalment is the debt over the term's months, rounded up. The figures are
 * first tested without a stage; the other tests open the panel, choose a term, click, and compare
 * the labels with what the school then holds. The counter closed records how often the dialog has
 * called its opener back.
 */
#include "Scripts/LoanControl.h"
#include "FinanceFixture.h"
#include "Scripts/Command/TakeLoan.h"
#include "Scripts/Conf/SchoolLevel.h"
#include "Scripts/Conf/SchoolLoan.h"

namespace {

class LoanControlTest : public FinanceTest::StageTest {
protected:
    LoanControl& Loan() { return *stage->LoanPanel->GetComponent<LoanControl>(); }
    void Open()
    {
        // The callback runs after a loan is taken and after a cancel, but not after a refusal, so
        // closed tells these outcomes apart.
        Loan().Show([this] { ++closed; });
        ASSERT_TRUE(Active("LoanPanel"));
    }
    const Velmora::Conf::SchoolLevel& Level() { return *Conf().SchoolLevels.Get(School().Level()); }
    int closed = 0;
};

TEST(LoanFigures, InterestIsTruncatedAndTheInstalmentRoundsUp)
{
    struct Case {
        std::int32_t amount;
        float rate;
        std::int32_t year;
        std::int32_t debt;
        std::int32_t instalment;
    };
    // The rate covers the whole term, not each year: 5.5% of 200 is 11 for two years. Taking 1 off
    // before dividing keeps exact divisions exact: 239 / 12 + 1 is 20, where 240 / 12 + 1 would be
    // 21. In the last case 998 / 60 + 1 gives 17.
    const Case cases[] = {
        {200, 5.5f, 2, 211, 9},   // (211 - 1) / 24 + 1
        {200, 20.0f, 1, 240, 20}, // divides evenly: exactly debt / months
        {300000, 12.5f, 3, 337500, 9375},
        {999, 0.0f, 5, 999, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        const Velmora::Conf::SchoolLoan term(Velmora::Base::Table{{"year", c.year}, {"rate", c.rate}});
        const Velmora::Command::LoanTerms terms = Velmora::Command::LoanTerms::Of(term, c.amount);
        EXPECT_EQ(terms.debt, c.debt);
        EXPECT_EQ(terms.instalment, c.instalment);
    }
}

TEST_F(LoanControlTest, ChosenTermIsTakenByItsRowAndPaysOnlyTheAmount)
{
    const auto& loans = Conf().SchoolLoans;
    ASSERT_GE(loans.size(), 2u);
    const std::int32_t amount = Level().loan_money;
    // The literal figures below follow from this amount, so a changed configuration stops the test
    // here.
    ASSERT_EQ(amount, 300000);
    const std::int64_t money = School().Money();
    const std::int32_t repute = School().Repute();
    Open();
    EXPECT_EQ(Text("LoanPanel/Body/YearDrop/Label"), std::to_string(loans[0]->year));
    EXPECT_EQ(Text("LoanPanel/Body/LoanText"), "300000");
    EXPECT_EQ(Text("LoanPanel/Body/RepayText"), "26250") << "315000 over 12 months";
    EXPECT_EQ(Text("LoanPanel/Body/EffectPrompt"), "名声下降" + std::to_string(Level().loan_repute));

    ASSERT_TRUE(driver.Choose("Canvas/LoanPanel/Body/YearDrop", 1));
    EXPECT_EQ(Text("LoanPanel/Body/RepayText"), "13625") << "327000 over 24 months, rounded up";
    ASSERT_TRUE(Click("LoanPanel/Body/ConfirmButton"));
    EXPECT_FALSE(Active("LoanPanel"));
    EXPECT_EQ(closed, 1);
    // Only the amount is paid out; the 27000 of interest appears in the debt alone.
    EXPECT_EQ(School().Money(), money + amount);
    EXPECT_EQ(School().RestLoan(), 327000);
    EXPECT_EQ(School().MonthLoan(), 13625);
    EXPECT_EQ(School().Repute(), repute - Level().loan_repute);
}

TEST_F(LoanControlTest, FractionOfInterestIsDropped)
{
    // 300000 at 1.0042% is 3012.6 of interest: 3012 kept, so the debt of 303012 is 12 instalments
    // of 25251 (kept whole, the 303013 would need 25252).
    Velmora::Conf::ConfManager::Instance().SchoolLoans.push_back(
        std::make_shared<const Velmora::Conf::SchoolLoan>(Velmora::Base::Table{{"year", 1}, {"rate", 1.0042}}));
    // Opened after the row is added, so that the drop-down can offer it; being the last row, it
    // has the index size - 1.
    Open();
    ASSERT_TRUE(driver.Choose("Canvas/LoanPanel/Body/YearDrop", static_cast<int>(Conf().SchoolLoans.size()) - 1));
    EXPECT_EQ(Text("LoanPanel/Body/RepayText"), "25251");
    ASSERT_TRUE(Click("LoanPanel/Body/ConfirmButton"));
    EXPECT_EQ(School().RestLoan(), 303012);
    EXPECT_EQ(School().MonthLoan(), 25251);
}

TEST_F(LoanControlTest, RunningLoanRefusesASecondOneAndCancelChangesNothing)
{
    Open();
    ASSERT_TRUE(Click("LoanPanel/Body/ConfirmButton"));
    // Taken after the first loan, so the comparisons below show the effect of the second attempt
    // alone.
    const std::int64_t money = School().Money();
    const std::int32_t rest = School().RestLoan();

    Open();
    ASSERT_TRUE(Click("LoanPanel/Body/ConfirmButton"));
    EXPECT_TRUE(Active("LoanPanel")) << "a refusal keeps the dialog open";
    EXPECT_TRUE(Active("LoanPanel/Body/PromptText"));
    EXPECT_EQ(Text("LoanPanel/Body/PromptText"), "请先还完现有贷款！");
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(School().Money(), money);
    EXPECT_EQ(School().RestLoan(), rest);

    ASSERT_TRUE(Click("LoanPanel/Body/CancelButton"));
    EXPECT_FALSE(Active("LoanPanel"));
    EXPECT_EQ(closed, 2) << "cancel still calls the opener back";
    EXPECT_EQ(School().Money(), money);
}

} // namespace
