#include "Scripts/OverControl.h"
#include "FinanceFixture.h"
#include "Scripts/Data/StudentInfo.h"
#include "Scripts/Data/TeacherInfo.h"

namespace {

class OverControlTest : public FinanceTest::StageTest {
protected:
    void ShowOver()
    {
        stage->OverPanel->GetComponent<OverControl>()->Show();
        ASSERT_TRUE(Active("OverPanel"));
    }
    std::string FixedLines()
    {
        return "育才中学于3年5月3日破产\n历经2载\n当前教师" + std::to_string(School().TeacherInfo().TotalCount()) +
               "人，学生0人\n学校为" + Conf().SchoolLevels.Get(School().Level())->name + "\n剩余人民币123456元\n";
    }
};

TEST_F(OverControlTest, PlainSchoolGetsTheFiveFixedLinesWithTheWholeMoneyAndStopsTheGame)
{
    stage->TimeManager().Init(3, 5, 3);
    SetMoney(123456);
    ShowOver();
    EXPECT_EQ(stage->State(), StageState::Init);
    EXPECT_EQ(Text("OverPanel/Body/ContentText"), FixedLines());
    // The clock no longer moves.
    driver.StepSeconds(1.0f);
    EXPECT_EQ(stage->TimeManager().CurrentDay(), 3);
}

TEST_F(OverControlTest, MedalsAndStoriesFollowInTableOrder)
{
    stage->TimeManager().Init(3, 5, 3);
    SetMoney(123456);
    ASSERT_GE(Conf().StudentMedals.size(), 2u);
    ASSERT_FALSE(Conf().StudentStorys.empty());
    const auto& first_medal = *Conf().StudentMedals.begin()->second;
    const auto& last_medal = *std::prev(Conf().StudentMedals.end())->second;
    const auto& story = *Conf().StudentStorys.begin()->second;
    // Added out of table order: the summary still follows the table.
    School().StudentInfo().MedalData().AddCount(last_medal.id, 1);
    School().StudentInfo().MedalData().AddCount(first_medal.id, 2);
    School().StudentInfo().StoryData().AddStory(story.id);
    ShowOver();
    EXPECT_EQ(Text("OverPanel/Body/ContentText"), FixedLines() + "获得" + first_medal.name + "人数为2\n获得" +
                                                      last_medal.name + "人数为1\n校友" + story.name + "\n");
}

TEST_F(OverControlTest, ExitKeepsTheGameStoppedWithoutAShell)
{
    ShowOver();
    ASSERT_TRUE(Click("OverPanel/Body/ExitButton"));
    EXPECT_EQ(stage->State(), StageState::Init);
}

} // namespace
