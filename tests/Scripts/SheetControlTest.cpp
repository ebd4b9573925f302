/*
 * Opens the monthly expense sheet on a running stage and compares its rows, read as "name|amount",
 * with figures taken from the school's own data. Open() fills the sheet for a given month and
 * counts closings through the callback. The tests cover a bill for a month other than the current
 * one, and a loan whose remainder is smaller than the instalment.
 */
#include "Scripts/SheetControl.h"
#include "FinanceFixture.h"
#include "Scripts/Base/CommonTool.h"
#include "Scripts/Data/HardwareInfo.h"
#include "Scripts/Data/StudentInfo.h"
#include "Scripts/Data/TeacherInfo.h"

namespace {

class SheetControlTest : public FinanceTest::StageTest {
protected:
    std::vector<std::string> Open(std::int32_t month)
    {
        stage->SheetPanel->GetComponent<SheetControl>()->Show(month, [this] { ++closed; });
        return Rows("SheetPanel/Body/View/Content");
    }
    // Ten first-year students, so that the months' class days cost something.
    void FirstYearClass()
    {
        // Students are added between the enrolment and new-year steps, and the new year makes them
        // grade 1, which the final count confirms.
        School().StudentInfo().EnterEnroll();
        const std::int32_t level = Conf().StudentLevels.begin()->first;
        // A failed assertion leaves only this helper; the calling test continues, already marked
        // as failed.
        ASSERT_TRUE(School().StudentInfo().AppendStudent(0, level, Velmora::Data::StudentSkill::None, 10));
        School().StudentInfo().EnterNewYear();
        ASSERT_EQ(School().StudentInfo().GradeCount(1, true), 10);
    }
    int closed = 0;
};

TEST_F(SheetControlTest, JanuaryBillOpenedInFebruaryListsJanuaryAndTheTotal)
{
    FirstYearClass();
    // The clock stands in month 2 while the bill asked for is month 1, so a sheet that took its
    // month from the clock would show the wrong living costs.
    stage->TimeManager().Init(2, 2, 3);
    const std::int32_t wages = School().TeacherInfo().TotalWage();
    const std::int32_t upkeep = School().HardwareInfo().GetKeepFee();
    const std::int32_t living = School().GetLiveFee(1);
    ASSERT_GT(living, 0);
    ASSERT_NE(living, School().GetLiveFee(2)) << "the months must differ for the check to mean anything";
    using Velmora::Base::CommonTool;
    // Widening the first term makes the whole sum 64-bit, so the total cannot overflow where the
    // single amounts fit in 32 bits.
    EXPECT_EQ(Open(1), (std::vector<std::string>{
                           "总计|" + CommonTool::ValueToCStr(std::int64_t{wages} + upkeep + living),
                           "教师工资|" + CommonTool::ValueToCStr(wages), "维护费用|" + CommonTool::ValueToCStr(upkeep),
                           "生活费用|" + CommonTool::ValueToCStr(living), "归还贷款|0"}));
    EXPECT_EQ(Text("SheetPanel/Body/TitleText"), "1月支出");
    ASSERT_TRUE(Click("SheetPanel/Body/CloseButton"));
    EXPECT_FALSE(Active("SheetPanel"));
    EXPECT_EQ(closed, 1);
}

TEST_F(SheetControlTest, LastLoanMonthShowsOnlyWhatIsStillOwed)
{
    // The repayment row shows the smaller of the debt and the monthly instalment: 250 owed against
    // 300 gives 250, while 90,000 owed gives the full 300.
    School().LoanStart(250, 300);
    EXPECT_EQ(Open(7).back(), "归还贷款|250");
    School().LoanStart(90'000, 300);
    EXPECT_EQ(Open(7).back(), "归还贷款|300") << "a second fill reuses the rows";
    // Rows added on top of the first fill would make ten here instead of five.
    EXPECT_EQ(Rows("SheetPanel/Body/View/Content").size(), 5u);
}

} // namespace
