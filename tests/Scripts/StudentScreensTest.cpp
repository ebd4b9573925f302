/*
 * Checks the screens that only display student data: each test puts classes, students or awards
 * straight into the school's data, opens the panel and compares its rows as text joined by bars. A
 * panel reads the data when it is shown, so tests open it again after every change. Where there is
 * nothing to list, the checks turn to the prompt shown in place of the rows.
 */
#include "MainRoadFixture.h"
#include "Scripts/Data/CourseInfo.h"
#include "Scripts/Data/GradeInfo.h"
#include "Scripts/ScreenControl.h"

namespace {

using Velmora::Conf::ConfManager;

// The read-only student screens: counts per class, the course overview, honours and history.
class StudentScreensTest : public MainRoadTest::StageTest {
protected:
    // HeldSchool builds on what the base SetUp prepares, so it comes second.
    void SetUp() override
    {
        StageTest::SetUp();
        HeldSchool();
    }
    // Calls Show directly, without the button that leads to the panel. Calling it on a panel that
    // is already open refreshes it.
    void Open(const char* panel) { root->Find(panel)->GetComponent<ScreenControl>()->Show(nullptr); }
    // Most panels have a single list named "View"; the count screen has two, so the caller names
    // the one it means.
    std::vector<std::string> List(const char* panel, const char* view = "View")
    {
        return Rows(std::string(panel) + "/Body/" + view + "/Content");
    }
};

TEST_F(StudentScreensTest, CountsByClassAndForTheWholeSchool)
{
    Classes({0});
    // The first level of the table, so its row comes directly after the total.
    const auto& level = *ConfManager::Instance().StudentLevels.begin()->second;
    Students().AppendStudent(0, level.level, Velmora::Data::StudentSkill::None, 5);
    Open("SdetailPanel");
    EXPECT_EQ(List("SdetailPanel", "LeftView"), std::vector<std::string>{"新生"}) << "only the class being recruited";
    std::vector<std::string> rows = List("SdetailPanel", "RightView");
    // One row for each student level, also those without students, plus the total on top.
    ASSERT_EQ(rows.size(), ConfManager::Instance().StudentLevels.size() + 1);
    EXPECT_EQ(rows[0], "总和|" + std::to_string(Students().TotalCount1()));
    EXPECT_EQ(rows[1], level.name + "|5");
    // Picks the only row of the left list. The right list then counts that class alone, so its
    // total is the five students added above.
    ASSERT_TRUE(Click("SdetailPanel/Body/LeftView/Content/SdetailItem10"));
    rows = List("SdetailPanel", "RightView");
    EXPECT_EQ(rows[0], "总和|5");
    EXPECT_EQ(rows[1], level.name + "|5");
    ASSERT_TRUE(Click("SdetailPanel/Body/CloseButton"));
    EXPECT_FALSE(Active("SdetailPanel"));
}

TEST_F(StudentScreensTest, CourseOverviewShowsLessonsAndPressure)
{
    Open("ScoursePanel");
    // Three stages follow: without a class both messages show, with a class but no lessons only
    // the prompt, and with a lesson plan the list.
    EXPECT_TRUE(Active("ScoursePanel/Body/MsgPanel")) << "no class yet";
    EXPECT_TRUE(Active("ScoursePanel/Body/PromptPanel"));
    EXPECT_FALSE(Active("ScoursePanel/Body/View/Content"));
    Classes({1});
    Open("ScoursePanel");
    EXPECT_TRUE(Active("ScoursePanel/Body/PromptPanel")) << "a class without a lesson plan";
    EXPECT_FALSE(Active("ScoursePanel/Body/MsgPanel"));
    const auto& subject = *ConfManager::Instance().TeachSubjects.begin()->second;
    // Three lessons of one subject for class 1. The last column is the effect of one lesson times
    // three: an effect of 0.5 would come to 1.5.
    School().CourseInfo().SetCourse(1, subject.id, 3);
    Open("ScoursePanel");
    EXPECT_FALSE(Active("ScoursePanel/Body/PromptPanel"));
    EXPECT_EQ(List("ScoursePanel"),
              std::vector<std::string>{subject.name + "|3|" + Velmora::Base::FloatText(subject.GetEffect(1) * 3.0f)});
}

TEST_F(StudentScreensTest, HonoursAndHistoryShowTheirPromptWhenEmpty)
{
    Open("AchievePanel");
    EXPECT_TRUE(Active("AchievePanel/Body/PromptText"));
    EXPECT_FALSE(Active("AchievePanel/Body/View/Content"));
    Open("PastPanel");
    EXPECT_TRUE(Active("PastPanel/Body/PromptText"));

    // Two of one medal and one story give two rows, medals before stories, numbered from 1.
    const auto& medal = *ConfManager::Instance().StudentMedals.begin()->second;
    const auto& story = *ConfManager::Instance().StudentStorys.begin()->second;
    Students().MedalData().AddCount(medal.id, 2);
    Students().StoryData().AddStory(story.id);
    Open("AchievePanel");
    EXPECT_EQ(List("AchievePanel"), (std::vector<std::string>{"1|" + medal.name + "|2", "2|" + story.name + "|1"}));
    EXPECT_FALSE(Active("AchievePanel/Body/PromptText"));

    // A class with the province's top scorer, four students placed at the second university and
    // three awards of the last contest; the top scorer leads and each kind keeps its place.
    const auto& univ = *std::next(ConfManager::Instance().StudentUnivs.begin())->second;
    // Taken from the end of its table, while the university is the second of its own; neither is
    // simply the first entry.
    const auto& ctest = *std::prev(ConfManager::Instance().StudentCtests.end())->second;
    Classes({1});
    Class(1).HTestData().SetFirst(true);
    Class(1).HTestData().UnivDict()[univ.id] = 4;
    Class(1).CTestData().AddCount(ctest.id, 3);
    // The new honours go in above and below the old ones, so the medal moves from number 1 to 3
    // and the story from 2 to 4.
    Open("AchievePanel");
    EXPECT_EQ(List("AchievePanel"),
              (std::vector<std::string>{"1|高考状元|1", "2|" + univ.name + "|4", "3|" + medal.name + "|2",
                                        "4|" + story.name + "|1", "5|" + ctest.name + ctest.vice + "|3"}));
}

TEST_F(StudentScreensTest, HistoryRatesPerGraduatedClass)
{
    // A class that entered in year 1 and graduated: 3 students, one admitted in a class that
    // counts as a university and a first-tier admission. Its scores, without the province's top
    // scorer, show no top score; the class of the year after has the top scorer, whose best
    // score it shows.
    const std::int32_t entered = stage->TimeManager().CurrentYear();
    const auto& level = *ConfManager::Instance().StudentLevels.begin()->second;
    Classes({3});
    auto& grade = Class(3);
    Students().AppendStudent(3, level.level, Velmora::Data::StudentSkill::None, 3);
    // Needs an admission that counts for the first two rates but not for the third. The loop does
    // not stop at a match, so the last fitting entry is used.
    const Velmora::Conf::StudentAdmit* both = nullptr;
    for (const auto& admit : ConfManager::Instance().StudentAdmits)
        if (admit->is_benke && admit->is_yiben && !admit->is_zhongben) both = admit.get();
    ASSERT_NE(both, nullptr);
    grade.HTestData().AdmitDict().set(both->level, 1);
    grade.HTestData().ScoreRank() = {698, 650};
    // The clock moves on a year before the second class is made, which gives that class the entry
    // year entered + 1.
    stage->TimeManager().Init(entered + 1, 9, 1);
    Classes({2}); // the first class leaves for the history
    auto& next = Class(2);
    Students().AppendStudent(2, level.level, Velmora::Data::StudentSkill::None, 2);
    next.HTestData().ScoreRank() = {712, 640};
    next.HTestData().SetFirst(true);
    // The second class stands at 2, so it takes two new years to leave: one to reach 3 and one to
    // graduate.
    Students().EnterNewYear();
    Students().EnterNewYear();
    ASSERT_EQ(Students().HisDict().size(), 2u);
    // The history is keyed by entry year with the earliest first, while the panel lists the latest
    // class first.
    ASSERT_EQ(Students().HisDict().begin()->first, entered);
    stage->TimeManager().Init(entered + 4, 9, 1);
    Open("PastPanel");
    // One admission among three students is 33.33 in the first two rates and 0.00 in the third.
    // The older class has 698 as its best score but shows "--", as it lacks the top scorer; the
    // newer one shows 712.
    EXPECT_EQ(List("PastPanel"), (std::vector<std::string>{std::to_string(entered + 1) + "|0.00|0.00|0.00|712",
                                                           std::to_string(entered) + "|33.33|33.33|0.00|--"}));
    EXPECT_FALSE(Active("PastPanel/Body/PromptText"));
}

} // namespace
