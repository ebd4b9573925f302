/*
 * Clicks through the employ screen of a new school and compares the school's money, the employed
 * flag and the button label after each step. The first test follows one row from hiring through
 * the confirmation prompt to stopping. The second tries the two refusals, too little money and too
 * low a school level, and checks that neither changes the money or the flag.
 */
#include "Scripts/EmployControl.h"
#include "MainRoadFixture.h"
#include "Scripts/Data/TeacherInfo.h"

namespace {

class EmployControlTest : public MainRoadTest::StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        NewSchool();
        screen = root->Find("EmployPanel")->GetComponent<EmployControl>();
        screen->Show(nullptr);
    }
    // The index counts from 0 while the ids count from 1, so Row(1) is the button that decides
    // IsEmploy(2).
    std::string Row(int i) { return "EmployPanel/Body/View/Content/EmployItem" + std::to_string(i); }
    EmployControl* screen = nullptr;
};

TEST_F(EmployControlTest, StartingCostsThePriceOnceAndTheButtonThenStops)
{
    const auto& train = *Velmora::Conf::ConfManager::Instance().EmployItems.Get(1);
    ASSERT_EQ(Rows("EmployPanel/Body/View/Content").size(), 4u);
    EXPECT_EQ(Text(Row(0) + "/Button/Label"), train.use);
    // Exactly the price, so a single correct charge must leave 0.
    SetMoney(train.cost);
    ASSERT_TRUE(Click(Row(0) + "/Button"));
    EXPECT_TRUE(Active("EmployPanel/Prompt"));
    // This text is fixed at 2.0万 (20,000), so changing the price in the table breaks this line,
    // while the other checks follow the table.
    EXPECT_NE(Text("EmployPanel/Prompt/Dialog/Content").find("2.0万"), std::string::npos);
    ASSERT_TRUE(Click("EmployPanel/Prompt/Dialog/Right"));
    EXPECT_FALSE(Active("EmployPanel/Prompt"));
    EXPECT_EQ(School().Money(), 0);
    EXPECT_TRUE(School().TeacherInfo().IsEmploy(1));
    EXPECT_EQ(Text(Row(0) + "/Button/Label"), train.unuse);

    // Stopping is immediate and gives nothing back; starting again costs the price again.
    ASSERT_TRUE(Click(Row(0) + "/Button"));
    EXPECT_FALSE(Active("EmployPanel/Prompt"));
    EXPECT_FALSE(School().TeacherInfo().IsEmploy(1));
    EXPECT_EQ(School().Money(), 0);
    EXPECT_EQ(Text(Row(0) + "/Button/Label"), train.use);
}

TEST_F(EmployControlTest, RefusalsTakeNoMoney)
{
    // Too poor: the confirmation stays open with the notice.
    SetMoney(4999);
    // 4999 must stay below the price of id 2, or the purchase would go through.
    ASSERT_TRUE(Click(Row(1) + "/Button"));
    ASSERT_TRUE(Click("EmployPanel/Prompt/Dialog/Right"));
    EXPECT_TRUE(Active("EmployPanel/Prompt"));
    EXPECT_EQ(Text("EmployPanel/Prompt/Dialog/Prompt"), Velmora::Conf::ConfManager::Instance().PromptKey("MoneyLess"));
    EXPECT_EQ(School().Money(), 4999);
    EXPECT_FALSE(School().TeacherInfo().IsEmploy(2));
    ASSERT_TRUE(Click("EmployPanel/Prompt/Dialog/Left"));
    EXPECT_FALSE(Active("EmployPanel/Prompt"));

    // A channel above the school's level: a notice naming the level needed, no confirmation.
    SetMoney(10'000'000);
    // The refusal below needs a school under level 3, the level whose name the notice must
    // contain.
    ASSERT_EQ(School().Level(), 1);
    ASSERT_TRUE(Click(Row(3) + "/Button"));
    const auto& conf = Velmora::Conf::ConfManager::Instance();
    EXPECT_NE(Text("EmployPanel/Prompt/Dialog/Content").find(conf.SchoolLevels.Get(3)->name), std::string::npos);
    EXPECT_FALSE(Active("EmployPanel/Prompt/Dialog/Right"));
    ASSERT_TRUE(Click("EmployPanel/Prompt/Dialog/Middle"));
    EXPECT_EQ(School().Money(), 10'000'000);
    EXPECT_FALSE(School().TeacherInfo().IsEmploy(4));
}

} // namespace
