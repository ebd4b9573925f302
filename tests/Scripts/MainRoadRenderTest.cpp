#include "Engine/Sdl/Backend.h"
#include "MainRoadFixture.h"
#include "RenderShot.h"
#include "Scripts/CourseControl.h"
#include "Scripts/Data/StudentInfo.h"
#include "Scripts/EhelpControl.h"
#include "Scripts/EnrollControl.h"
#include "Scripts/ScreenControl.h"

namespace {

// Every main-road screen, filled from a new school, drawn headless into a PNG.
class MainRoadRenderTest : public MainRoadTest::StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        Engine::Sdl::Backend::Start({.audio = false});
        HeldSchool();
    }
    void Shoot(const std::string& name, const std::string& panel) { RenderShot::Shoot("mainroad", name, {panel}); }
    // A list screen: its labels, and rows among them.
    void ShootList(const std::string& panel)
    {
        RenderShot::Shoot("mainroad", panel, {panel, panel + "/Body/View/Content"});
    }
};

TEST_F(MainRoadRenderTest, EveryScreenDrawsWithItsRows)
{
    for (const char* panel : {"TstatePanel", "EmployPanel", "HhelpPanel", "HkeepPanel", "HstatePanel", "BudgetPanel",
                              "HbuildPanel", "AdmitPanel"}) {
        auto* screen = root->Find(panel)->GetComponent<ScreenControl>();
        ASSERT_TRUE(screen) << panel;
        screen->Show(nullptr);
        if (std::string(panel) == "AdmitPanel") Shoot(panel, panel); // a new school has no examination takers to list
        else ShootList(panel);
        screen->Hide();
    }
    stage->EnrollPanel->GetComponent<EnrollControl>()->Show(nullptr);
    Shoot("EnrollPanel", "EnrollPanel");
    ASSERT_TRUE(Click("EnrollPanel/Body/HelpButton"));
    RenderShot::Shoot("mainroad", "EhelpPanel", {"EnrollPanel/EhelpPanel", "EnrollPanel/EhelpPanel/Body/View/Content"});
    ASSERT_TRUE(Click("EnrollPanel/EhelpPanel/Body/CloseButton"));
    stage->EnrollPanel->SetActive(false);
    root->Find("HbuildPanel")->GetComponent<ScreenControl>()->Show(nullptr);
    ASSERT_TRUE(Click("HbuildPanel/Body/View/Content/HbuildItem0/Button")) << driver.refusal();
    Shoot("HbuildCreate", "HbuildPanel/CreatePanel");
    for (const auto& line : logged) EXPECT_EQ(line.find("missing"), std::string::npos) << line;
}

TEST_F(MainRoadRenderTest, StudentStateDrawsItsTabsAndFigures)
{
    School().StudentInfo().EnterEnroll();
    School().TeachStart(true);
    stage->SstatePanel->GetComponent<ScreenControl>()->Show(nullptr);
    ShootList("SstatePanel");
}

// A school without classes: the message and the empty-list notice on each of the two class screens.
TEST_F(MainRoadRenderTest, ClassScreensWithoutClassesDrawBothNotices)
{
    for (const std::string panel : {"SstatePanel", "ScoursePanel"}) {
        auto* screen = root->Find(panel)->GetComponent<ScreenControl>();
        screen->Show(nullptr);
        RenderShot::Shoot("mainroad", panel + "Empty", {panel + "/Body/MsgPanel", panel + "/Body/PromptPanel"});
        screen->Hide();
    }
}

TEST_F(MainRoadRenderTest, CoursePlanDrawsItsSubjectRows)
{
    auto* course = stage->CoursePanel->GetComponent<CourseControl>();
    course->Show(1, nullptr);
    course->OnReferClick(); // the message line too
    ShootList("CoursePanel");
    // Every lesson assigned after the remaining-lessons warning: the count reads 0, the warning is gone.
    course->OnConfirmClick();
    for (int i = 0; i < 100 && course->Overplus() > 0; ++i)
        ASSERT_TRUE(Click("CoursePanel/Body/View/Content/CourseItem0/Increase"));
    ASSERT_EQ(course->Overplus(), 0);
    RenderShot::Shoot("mainroad", "CoursePanelAtZero", {"CoursePanel", "CoursePanel/Body/View/Content"});
    for (const auto& line : logged) EXPECT_EQ(line.find("missing"), std::string::npos) << line;
}

} // namespace
