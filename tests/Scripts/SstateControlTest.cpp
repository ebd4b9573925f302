/*
 * Tests the screen that shows growth figures for one class at a time, with a tab for each grade
 * that still has a class to follow. NewYear() builds the wanted mix of grades by moving the school
 * through years with or without a new intake. The tests then show the screen and check its tabs,
 * their tints and the rows for the chosen class, or the message that takes their place.
 */
#include "Scripts/SstateControl.h"
#include "Engine/Image.h"
#include "SchoolLifeFixture.h"
#include "Scripts/Data/GradeInfo.h"
#include "Scripts/Data/StudentInfo.h"

namespace {

using Velmora::Data::GradeInfo;

class SstateControlTest : public SchoolLifeTest::StageTest {
protected:
    void SetUp() override
    {
        // The base fixture has to run first, as the steps after it use the stage it sets up.
        StageTest::SetUp();
        NewSchool();
        DrainEvents();
        screen = stage->SstatePanel->GetComponent<SstateControl>();
    }
    // Brings in a class and moves every class up one year, as a new school year does.
    void NewYear(bool enrol)
    {
        // Without an intake the lowest grade stays empty after the move, which is how the tests
        // leave gaps between grades.
        if (enrol) School().StudentInfo().EnterEnroll();
        School().TeachStart(true);
        School().TeachStop();
    }
    // Null when the grade has no class, so tests assert on the result before using it.
    GradeInfo* Grade(int grade) { return School().StudentInfo().GetGradeInfo(grade, true); }
    std::string Tab(int i) { return "SstatePanel/Body/UpPanel/Tabs/Tab" + std::to_string(i); }
    Engine::Color Tint(int i) { return root->Find(Tab(i))->GetComponent<Engine::Image>()->color; }
    std::vector<std::string> Figures() { return Rows("SstatePanel/Body/View/Content"); }
    void ExpectNothingToShow()
    {
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(Active(Tab(i))) << i;
        EXPECT_TRUE(Active("SstatePanel/Body/MsgPanel"));
        EXPECT_TRUE(Active("SstatePanel/Body/PromptPanel"));
        EXPECT_FALSE(Active("SstatePanel/Body/View/Content"));
    }

    SstateControl* screen = nullptr;
};

TEST_F(SstateControlTest, WithoutAGrowingClassThereIsNoTabAndTheMessageShows)
{
    bool closed = false;
    screen->Show([&] { closed = true; });
    ExpectNothingToShow();
    ASSERT_TRUE(Click("SstatePanel/Body/CloseButton"));
    EXPECT_TRUE(closed);

    // Only a final-year class whose national examination is over.
    NewYear(true);
    // Two more years without an intake take the single class from grade 1 to grade 3.
    NewYear(false);
    NewYear(false);
    ASSERT_NE(Grade(3), nullptr);
    // Ending the examination is what removes the class from the screen; the class itself still
    // exists.
    Grade(3)->HighTestEnd();
    screen->Show(nullptr);
    ExpectNothingToShow();
}

TEST_F(SstateControlTest, TabsStandForGradesThreeToOneAndTheFirstShownIsChosen)
{
    // The first intake ends in grade 3 and the last in grade 1; the year without one leaves grade
    // 2 empty.
    NewYear(true);
    NewYear(false);
    NewYear(true);
    ASSERT_NE(Grade(3), nullptr);
    ASSERT_EQ(Grade(2), nullptr);
    ASSERT_NE(Grade(1), nullptr);
    // Each class gets a different figure, so the rows show which of them is on display.
    Grade(3)->SetEmotnPoint(-1.25f);
    Grade(1)->SetQualtPoint(12.5f);

    screen->Show(nullptr);
    const auto& conf = Velmora::Conf::ConfManager::Instance();
    EXPECT_TRUE(Active(Tab(0)));
    // Tab i stands for grade 3 - i. An empty grade hides its own tab and does not shift the
    // others, so grade 1 remains at tab 2.
    EXPECT_FALSE(Active(Tab(1)));
    EXPECT_TRUE(Active(Tab(2)));
    EXPECT_EQ(Text(Tab(0) + "/Label"), conf.StudentGrades.Get(3)->name);
    EXPECT_EQ(Text(Tab(2) + "/Label"), conf.StudentGrades.Get(1)->name);
    EXPECT_EQ(Tint(0), screen->ChoseColor);
    EXPECT_EQ(Tint(2), Engine::Color::White());
    EXPECT_FALSE(Active("SstatePanel/Body/MsgPanel"));
    EXPECT_FALSE(Active("SstatePanel/Body/PromptPanel"));
    const std::vector<std::string> grade3 = {"学习成长|0.00", "素质成长|0.00", "素质总值|0.00", "情绪成长|0.00",
                                             "情绪总值|-1.25"};
    EXPECT_EQ(Figures(), grade3);

    ASSERT_TRUE(Click(Tab(2)));
    EXPECT_EQ(Tint(0), Engine::Color::White());
    EXPECT_EQ(Tint(2), screen->ChoseColor);
    EXPECT_EQ(Figures()[2], "素质总值|12.50");
    // Changing tabs refills the five rows; adding to them would give ten.
    EXPECT_EQ(Figures().size(), 5u);

    // Shown again, the first tab is chosen afresh.
    screen->OnCloseClick();
    screen->Show(nullptr);
    EXPECT_EQ(Tint(0), screen->ChoseColor);
    EXPECT_EQ(Figures(), grade3);
}

} // namespace
