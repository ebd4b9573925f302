#include "Scripts/BudgetControl.h"

#include <limits>

#include "MainRoadFixture.h"
#include "Scripts/Base/CommonTool.h"
#include "Scripts/Base/TextFormat.h"
#include "Scripts/Data/HardwareInfo.h"
#include "Scripts/Data/TeacherInfo.h"

namespace {

class BudgetControlTest : public MainRoadTest::StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        NewSchool();
    }
    std::vector<std::string> Open()
    {
        stage->BudgetPanel->GetComponent<BudgetControl>()->Show(nullptr);
        return Rows("BudgetPanel/Body/View/Content");
    }
    // Column c of every row.
    std::vector<std::string> Column(const std::vector<std::string>& rows, int c)
    {
        std::vector<std::string> out;
        for (const auto& row : rows) {
            std::size_t begin = 0;
            for (int i = 0; i < c; ++i) begin = row.find('|', begin) + 1;
            out.push_back(row.substr(begin, row.find('|', begin) - begin));
        }
        return out;
    }
    std::string Verdict() { return Text("BudgetPanel/Body/PromptText"); }
    const Velmora::Conf::ConfManager& Conf() { return Velmora::Conf::ConfManager::Instance(); }
};

TEST_F(BudgetControlTest, FromJulyToTheLastMonthOfThisYear)
{
    ASSERT_EQ(Conf().SchoolParam("BudgetMonth"), 8);
    const auto rows = Open();
    EXPECT_EQ(Column(rows, 0), (std::vector<std::string>{"1-7", "1-8"}));
    EXPECT_EQ(Column(rows, 4), (std::vector<std::string>{"0", "0"})) << "no loan";
    // What was added up: the costs of this month and the next, without income.
    const std::int64_t costs = 2 * (School().TeacherInfo().TotalWage() + School().HardwareInfo().GetKeepFee());
    EXPECT_EQ(Verdict(), "不计收入，按目前的开支测算，学校资金足够支付本月到今年8月的各项开支，届时还能结余" +
                             Velmora::Base::CommonTool::ValueToCStr(School().Money() - costs) + "。");
}

TEST_F(BudgetControlTest, AutumnRunsIntoNextYearAndNamesTheFirstShortMonth)
{
    stage->TimeManager().Init(1, 9, 1);
    SetMoney(1);
    const auto rows = Open();
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(Column(rows, 0).front(), "1-9");
    EXPECT_EQ(Column(rows, 0)[4], "2-1");
    EXPECT_EQ(Column(rows, 0).back(), "2-8");
    EXPECT_EQ(Verdict(), Velmora::Base::Format(Conf().PromptKey("BudgetBad"), {"今", 9}));

    // A loan of 1000 at 300 a month is charged until it is paid off, across the new year.
    SetMoney(100'000'000);
    School().LoanStart(1000, 300);
    const auto loan = Column(Open(), 4);
    EXPECT_EQ(std::vector<std::string>(loan.begin(), loan.begin() + 6),
              (std::vector<std::string>{"300", "300", "300", "100", "0", "0"}));
    EXPECT_EQ(Verdict().find("不计收入，按目前的开支测算，学校资金足够支付本月到明年8月的各项开支"), 0u) << Verdict();
}

// A saved instalment below 0 takes each month's bill below nothing, which the bill pays as
// nothing: the forecast counts no gain from it, beside money at the 64-bit top as beside any.
TEST_F(BudgetControlTest, AMonthBelowNothingCountsAsNothing)
{
    School().LoanStart(0, -2'000'000'000);
    for (const std::int64_t money : {std::int64_t{1'000'000}, std::numeric_limits<std::int64_t>::max()}) {
        SCOPED_TRACE(money);
        SetMoney(money);
        Open();
        EXPECT_EQ(Verdict(), Velmora::Base::Format(Conf().PromptKey("BudgetGood"),
                                                   {"今", 8, Velmora::Base::CommonTool::ValueToCStr(money)}));
    }
}

} // namespace
