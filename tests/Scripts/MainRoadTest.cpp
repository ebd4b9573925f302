// A new school played headless through the real screens from July of year 1: the first
// enrolment campaign, a recruitment campaign with a hire, and a building built, every popup
// answered as a player would.
#include "MainRoadFixture.h"
#include "Scripts/Data/EnrollInfo.h"
#include "Scripts/Data/HardwareInfo.h"
#include "Scripts/Data/StudentInfo.h"
#include "Scripts/Data/TeacherInfo.h"
#include "Scripts/ScreenControl.h"

namespace {

class MainRoadTest : public ::MainRoadTest::StageTest {
protected:
    // Plays frame by frame until the date, answering every popup; the names of the events shown.
    void PlayUntil(int month, int day)
    {
        for (int frame = 0; frame < 20000; ++frame) {
            const auto& clock = School().TimeManager();
            if (clock.CurrentMonth() == month && clock.CurrentDay() == day && !Active("PopupPanel")) return;
            if (Active("PopupPanel")) Answer();
            driver.StepFrames(1);
        }
        FAIL() << "the game did not reach " << month << "-" << day;
    }
    void Answer()
    {
        const auto* event = stage->EventManager().HandleEvent();
        ASSERT_TRUE(event);
        const std::string name = event->Name();
        shown.push_back(name);
        if (name == "EnrollStart") {
            ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
            ASSERT_TRUE(Active("EnrollPanel"));
            ASSERT_TRUE(Click("EnrollPanel/Body/ConfirmButton")) << driver.refusal();
            ASSERT_FALSE(Active("EnrollPanel")) << Text("EnrollPanel/Body/PromptText");
        } else if (name.ends_with("EmployWork") || name == "EnrollWork") {
            // A player takes every free teacher and every wave of applicants.
            ASSERT_TRUE(Click("PopupPanel/Dialog/Right"));
        } else {
            for (const char* button : {"Middle", "Right", "Left"})
                if (Active(std::string("PopupPanel/Dialog/") + button)) {
                    ASSERT_TRUE(Click(std::string("PopupPanel/Dialog/") + button));
                    return;
                }
            FAIL() << name << " shows no button";
        }
    }
    int Count(const std::string& name) { return static_cast<int>(std::count(shown.begin(), shown.end(), name)); }
    void OpenMenuScreen(const std::string& panel) { root->Find(panel)->GetComponent<ScreenControl>()->Show(nullptr); }

    std::vector<std::string> shown;
};

TEST_F(MainRoadTest, FirstSummerOfANewSchool)
{
    NewSchool();
    ASSERT_EQ(stage->State(), StageState::Work);
    const int teachers = School().TeacherInfo().TotalCount();

    // The player opens the free recruitment channel from the menu.
    OpenMenuScreen("EmployPanel");
    ASSERT_TRUE(Click("EmployPanel/Body/View/Content/EmployItem1/Button"));
    ASSERT_TRUE(Click("EmployPanel/Prompt/Dialog/Right"));
    ASSERT_TRUE(School().TeacherInfo().IsEmploy(2));
    ASSERT_TRUE(Click("EmployPanel/Body/CloseButton"));

    // ... and orders a library.
    OpenMenuScreen("HbuildPanel");
    ASSERT_TRUE(Click("HbuildPanel/Body/View/Content/HbuildItem4/Button"));
    ASSERT_TRUE(Click("HbuildPanel/CreatePanel/Box/CConfirmButton"));
    ASSERT_FALSE(Active("HbuildPanel/CreatePanel")) << Text("HbuildPanel/CreatePanel/Box/CPromptText");
    ASSERT_TRUE(Click("HbuildPanel/Body/CloseButton"));
    ASSERT_EQ(School().HardwareInfo().GetHardHareCount(5, true), 1);
    ASSERT_EQ(School().HardwareInfo().GetHardHareCount(5, false), 0);

    PlayUntil(9, 1);
    EXPECT_EQ(Count("SelfEmployStart"), 1);
    EXPECT_GE(Count("SelfEmployWork"), 1);
    EXPECT_EQ(Count("SelfEmployStop"), 1);
    EXPECT_GT(School().TeacherInfo().TotalCount(), teachers) << "the applicants were hired";

    EXPECT_EQ(Count("EnrollStart"), 1);
    EXPECT_GE(Count("EnrollWork"), 1);
    EXPECT_EQ(Count("EnrollStop"), 1);
    EXPECT_FALSE(School().EnrollInfo().EnrollFlag()) << "the campaign was archived";
    EXPECT_GT(School().StudentInfo().TotalCount1(), 0) << "the new class entered the school";

    EXPECT_EQ(School().HardwareInfo().GetHardHareCount(5, false), 1) << "the library is finished";
    EXPECT_EQ(stage->State(), StageState::Work);
}

} // namespace
