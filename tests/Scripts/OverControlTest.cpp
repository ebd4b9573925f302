/*
 * Checks the closing summary shown when a school goes bankrupt, comparing the whole text so that a
 * missing, extra or misplaced line fails. A test sets the date and money, adds medals, stories or
 * class results, opens the panel and compares its text with the fixed lines plus the lines it
 * expects after them. Showing the panel also puts the stage into the Init state, which stops the
 * clock.
 */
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
    // The date, the 2 years, the 0 students and the money are literals, so a caller must first set
    // the clock to 3, 5, 3 and the money to 123456. Teacher count and level name are read from the
    // school, as they depend on the configuration.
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
    // Two entries at least keep the first and last medal distinct; with a single one the counts 2
    // and 1 would fall on the same medal and the expected two lines could not appear.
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

// Top scorers, admissions and contest awards count a graduated class and the current ones
// together, each university and contest in table order.
TEST_F(OverControlTest, TopScorersAdmissionsAndContestsCountPastAndCurrentClasses)
{
    stage->TimeManager().Init(3, 5, 3);
    SetMoney(123456);
    ASSERT_GE(Conf().StudentUnivs.size(), 2u);
    ASSERT_GE(Conf().StudentCtests.size(), 2u);
    const auto& first_univ = *Conf().StudentUnivs.begin()->second;
    const auto& last_univ = *std::prev(Conf().StudentUnivs.end())->second;
    const auto& first_ctest = *Conf().StudentCtests.begin()->second;
    const auto& last_ctest = *std::prev(Conf().StudentCtests.end())->second;

    Classes({3});
    Class(3).HTestData().SetFirst(true);
    Class(3).HTestData().UnivDict()[first_univ.id] = 2;
    Class(3).CTestData().AddCount(last_ctest.id, 2);
    Students().EnterNewYear(); // the class graduates
    // A new class takes the place of the graduated one, so results now exist in both the past and
    // the current records. Entries are again added last before first, to keep insertion order from
    // passing for table order.
    Classes({3});
    Class(3).HTestData().SetFirst(true);
    Class(3).HTestData().UnivDict()[last_univ.id] = 1;
    Class(3).HTestData().UnivDict()[first_univ.id] = 1;
    Class(3).CTestData().AddCount(last_ctest.id, 1);
    Class(3).CTestData().AddCount(first_ctest.id, 4);

    ShowOver();
    // The sums across both classes: top scorers 1 + 1 = 2, first university 2 + 1 = 3, last
    // university 0 + 1 = 1, first contest 0 + 4 = 4, last contest 2 + 1 = 3.
    EXPECT_EQ(Text("OverPanel/Body/ContentText"), FixedLines() + "获得高考状元人数为2\n" + first_univ.name +
                                                      "录取人数为3\n" + last_univ.name + "录取人数为1\n获得" +
                                                      first_ctest.name + first_ctest.vice + "人数为4\n获得" +
                                                      last_ctest.name + last_ctest.vice + "人数为3\n");
}

TEST_F(OverControlTest, ExitKeepsTheGameStoppedWithoutAShell)
{
    // The text is not compared here, so date and money need no setting. The stage is already in
    // Init once the panel shows; the click must leave it there.
    ShowOver();
    ASSERT_TRUE(Click("OverPanel/Body/ExitButton"));
    EXPECT_EQ(stage->State(), StageState::Init);
}

} // namespace
