/*
 * Checks the score screen in both modes, chosen by the first argument of Show: true gives the
 * national exam with a line on its takers, false the regular exams with a tab per class. Tests
 * write results straight into the class data, show the screen and read back its rows, tabs and
 * title. National results live in HTestData and regular ones in ScoreData, so a class can hold
 * both at once. Data must be in place before Show, and a test that changes it shows the screen
 * again. A derived fixture draws both modes as images.
 */
#include "Engine/Image.h"
#include "Engine/Sdl/Backend.h"
#include "ExamFixture.h"
#include "RenderShot.h"

namespace {

using Velmora::Conf::ConfManager;

class ScoreControlTest : public ExamTest::ExamStage {
protected:
    static constexpr const char* Tabs = "ScorePanel/Body/UpPanel/Tabs/";

    Engine::Color Tint(int tab)
    {
        return root->Find(std::string(Tabs) + "Tab" + std::to_string(tab))->GetComponent<Engine::Image>()->color;
    }
    bool TabShown(int tab) { return Active(std::string(Tabs) + "Tab" + std::to_string(tab)); }
    std::vector<std::string> Ranks() { return Rows("ScorePanel/Body/LeftView/Content"); }
    std::vector<std::string> Bands() { return Rows("ScorePanel/Body/RightView/Content"); }
    // The band rows expected for counts by band id, every shipped band shown by its bounds.
    static std::vector<std::string> BandRows(const std::map<int, int>& counts)
    {
        // The labels stand in the order of band ids 1 to 6, and a band without a count still gets
        // a row with 0. Counts of {5: 1, 6: 1} give four rows ending in 0, then "600-699|1" and
        // "700-750|1".
        const char* const labels[] = {"0-299", "300-399", "400-499", "500-599", "600-699", "700-750"};
        std::vector<std::string> rows;
        int id = 1;
        for (const char* label : labels) {
            const auto it = counts.find(id++);
            rows.push_back(std::string(label) + "|" + std::to_string(it == counts.end() ? 0 : it->second));
        }
        return rows;
    }
    // A regular exam result on a class: the given best scores and the band counts.
    static void SetExam(Velmora::Data::GradeInfo& grade, int test, std::vector<std::int32_t> ranks,
                        std::map<int, int> bands)
    {
        // The ranking is replaced as a whole, while band counts are set one by one, so bands not
        // named keep what they had.
        grade.ScoreData().Set(test, 1);
        grade.ScoreData().ScoreRank() = std::move(ranks);
        for (const auto& [id, n] : bands) grade.ScoreData().ScoreDict()[id] = n;
    }
    // The index is a position in the table, not an exam id; it must be below the table's size.
    int TestId(int index) { return std::next(ConfManager::Instance().StudentTests.begin(), index)->first; }
    const std::string& TestName(int index)
    {
        return std::next(ConfManager::Instance().StudentTests.begin(), index)->second->name;
    }
};

// A band is labelled by its two bounds as the table gives them, also one open at an integer limit.
TEST_F(ScoreControlTest, EachBandReadsAsItsLowerAndUpperBound)
{
    using Velmora::Conf::StudentScore;
    auto& scores = ConfManager::Instance().StudentScores;
    // Two bands replace the whole table, so exactly two rows are expected; the extreme bounds
    // would show any arithmetic or shortening applied to them.
    scores = {std::make_shared<const StudentScore>(nlohmann::json{{"id", 1}, {"down", INT32_MIN}, {"up", 299}}),
              std::make_shared<const StudentScore>(nlohmann::json{{"id", 2}, {"down", 300}, {"up", INT32_MAX}})};
    Classes({3});
    Class(3).HTestData().Set(1);
    Class(3).HTestData().ScoreDict()[2] = 3;
    Score().Show(true, nullptr);
    EXPECT_EQ(Bands(), (std::vector<std::string>{"-2147483648-299|0", "300-2147483647|3"}));
}

TEST_F(ScoreControlTest, NationalModeShowsTheTakersBestScoresAndEveryBandAlsoAfterTheExamIsOver)
{
    Classes({3});
    AddStudents(3, 1, 4);
    auto& htest = Class(3).HTestData();
    htest.Set(1);
    // The band counts below deliberately do not add up to these four scores: 655 and 610 would
    // fall in band 5, yet band 4 gets the 2. The rows must therefore come from the stored counts,
    // not from a recount of the ranking.
    htest.ScoreRank() = {702, 655, 610, 480};
    htest.ScoreDict()[6] = 1;
    htest.ScoreDict()[4] = 2;
    // Ending the exam before the screen opens shows that national results do not depend on an exam
    // under way.
    Class(3).HighTestEnd();

    bool closed = false;
    Score().Show(true, [&] { closed = true; });
    EXPECT_TRUE(Active("ScorePanel/Body/MsgPanel"));
    EXPECT_FALSE(Active("ScorePanel/Body/UpPanel"));
    EXPECT_EQ(Text("ScorePanel/Body/MsgPanel/MsgText"), "参加高考人数为:4");
    EXPECT_EQ(Text("ScorePanel/Body/Title"), "1-2学年高考成绩");
    // Fewer than ten takers: as many ranking rows as scores.
    EXPECT_EQ(Ranks(), (std::vector<std::string>{"1|702", "2|655", "3|610", "4|480"}));
    EXPECT_EQ(Bands(), BandRows({{6, 1}, {4, 2}}));
    ASSERT_TRUE(Click("ScorePanel/Body/CloseButton"));
    EXPECT_FALSE(Active("ScorePanel"));
    EXPECT_TRUE(closed);
}

TEST_F(ScoreControlTest, RegularModeHasATabPerClassWithTheFirstShownChosen)
{
    // Tabs run from the highest grade down, so grade 3 has tab 0, grade 2 tab 1 and grade 1 tab 2;
    // leaving out grade 2 makes a gap in the middle.
    Classes({3, 1});
    SetExam(Class(3), TestId(0), {690, 640}, {{5, 1}, {6, 1}});
    SetExam(Class(1), TestId(1), {520}, {{4, 1}});
    const Engine::Color chosen = Score().ChoseColor;
    // If the chosen colour were white, the tint checks below could not tell a chosen tab from the
    // others.
    ASSERT_NE(chosen, Engine::Color::White());

    Score().Show(false, nullptr);
    EXPECT_FALSE(Active("ScorePanel/Body/MsgPanel"));
    EXPECT_TRUE(Active("ScorePanel/Body/UpPanel"));
    EXPECT_TRUE(TabShown(0));
    EXPECT_FALSE(TabShown(1)) << "no class in grade 2";
    EXPECT_TRUE(TabShown(2));
    const auto& grades = ConfManager::Instance().StudentGrades;
    EXPECT_EQ(Text(std::string(Tabs) + "Tab0/Label"), grades.Get(3)->name);
    EXPECT_EQ(Text(std::string(Tabs) + "Tab2/Label"), grades.Get(1)->name);
    EXPECT_EQ(Tint(0), chosen);
    EXPECT_EQ(Tint(2), Engine::Color::White());
    EXPECT_EQ(Text("ScorePanel/Body/Title"), TestName(0));
    EXPECT_EQ(Ranks(), (std::vector<std::string>{"1|690", "2|640"}));
    EXPECT_EQ(Bands(), BandRows({{5, 1}, {6, 1}}));

    // The new list is shorter than the one on screen, one score after two, so a leftover second
    // row would show up in the ranking.
    ASSERT_TRUE(Click(std::string(Tabs) + "Tab2"));
    EXPECT_EQ(Tint(0), Engine::Color::White());
    EXPECT_EQ(Tint(2), chosen);
    EXPECT_EQ(Text("ScorePanel/Body/Title"), TestName(1));
    EXPECT_EQ(Ranks(), (std::vector<std::string>{"1|520"})) << "rows of the longer list are hidden";
    EXPECT_EQ(Bands(), BandRows({{4, 1}}));

    // Showing again starts from the first shown tab.
    Score().Hide();
    // Tab 2 was the chosen one when the screen was hidden, so this fails if the choice is carried
    // over.
    Score().Show(false, nullptr);
    EXPECT_EQ(Tint(0), chosen);
    EXPECT_EQ(Tint(2), Engine::Color::White());
}

TEST_F(ScoreControlTest, AClassPastItsExamHasNoTabAndAnEmptySchoolStillOpensAndCloses)
{
    Classes({3, 2});
    SetExam(Class(2), TestId(0), {600}, {{5, 1}});
    Class(3).HighTestBegin();
    // The id -1 stands for no exam taken, which leaves the title empty.
    SetExam(Class(3), -1, {}, {});
    Score().Show(false, nullptr);
    EXPECT_TRUE(TabShown(0)) << "an examination under way still has its tab";
    EXPECT_EQ(Text("ScorePanel/Body/Title"), "") << "no regular exam taken yet";
    EXPECT_EQ(Bands(), BandRows({}));

    // Ending the exam takes away tab 0, so the choice has to move on to tab 1, the first one still
    // shown.
    Class(3).HighTestEnd();
    Score().Show(false, nullptr);
    EXPECT_FALSE(TabShown(0));
    EXPECT_TRUE(TabShown(1));
    EXPECT_EQ(Tint(1), Score().ChoseColor);
    EXPECT_EQ(Ranks(), (std::vector<std::string>{"1|600"}));
    Score().Show(true, nullptr);
    EXPECT_EQ(Text("ScorePanel/Body/MsgPanel/MsgText"), "参加高考人数为:0") << "national mode still reads the class";

    // Two new years are needed to empty the school: the first takes the class of grade 3 out and
    // moves grade 2 up, the second takes that one out too.
    Students().EnterNewYear();
    Students().EnterNewYear();
    bool closed = false;
    Score().Show(false, [&] { closed = true; });
    for (int tab = 0; tab < 3; ++tab) EXPECT_FALSE(TabShown(tab));
    // Without a class the ranking has no rows at all, while the bands keep theirs with 0.
    EXPECT_TRUE(Ranks().empty());
    EXPECT_EQ(Bands(), BandRows({}));
    ASSERT_TRUE(Click("ScorePanel/Body/CloseButton"));
    EXPECT_TRUE(closed);
}

// Both modes drawn headless into PNGs (in the temp folder "velmora-exam-png"), filled rows and all.
class ScoreRenderTest : public ScoreControlTest {
protected:
    void SetUp() override
    {
        ScoreControlTest::SetUp();
        Engine::Sdl::Backend::Start({.audio = false});
    }
    void Shoot(const std::string& name) { RenderShot::Shoot("exam", name, {"ScorePanel"}); }
};

TEST_F(ScoreRenderTest, BothModesDrawWithTheirRows)
{
    Classes({3, 2, 1});
    AddStudents(3, 1, 40);
    Class(3).GenerateScore(1);
    SetExam(Class(3), TestId(0), {690, 640, 601}, {{5, 2}, {6, 1}});
    SetExam(Class(2), TestId(0), {580}, {{4, 1}});
    Score().Show(true, nullptr);
    Shoot("ScoreNational");
    Score().Show(false, nullptr);
    Shoot("ScoreRegular");
    // Drawing to the end is not enough: a logged line containing "missing" fails the test too.
    for (const auto& line : logged) EXPECT_EQ(line.find("missing"), std::string::npos) << line;
}

} // namespace
