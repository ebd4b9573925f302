/*
 * Draws the menu's screens to pictures from a held school that is given two classes, a course
 * setting and a medal, so that lists have something to show. The tests open a panel through its
 * ScreenControl, go on through its buttons or input where needed, and then hand the panel's path
 * to RenderShot. The sweep over the screens also fails when a logged line contains "missing".
 */
#include "Engine/Sdl/Backend.h"
#include "MainRoadFixture.h"
#include "RenderShot.h"
#include "Scripts/Conf/SchoolRepute.h"
#include "Scripts/Data/CourseInfo.h"
#include "Scripts/ScreenControl.h"

namespace {

// Every screen of the menu hub, filled from a small school, drawn headless into a PNG.
class MenuRenderTest : public MainRoadTest::StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        Engine::Sdl::Backend::Start({.audio = false});
        HeldSchool();
        Classes({0, 1});
        School().CourseInfo().SetCourse(1, 1, 4);
        School().StudentInfo().MedalData().AddCount(Velmora::Conf::ConfManager::Instance().StudentMedals.begin()->first,
                                                    1);
    }
};

TEST_F(MenuRenderTest, EveryMenuScreenDrawsWithItsRows)
{
    for (const char* panel :
         {"ThelpPanel", "TwagePanel", "TretirePanel", "SdetailPanel", "ScoursePanel", "AchievePanel", "PastPanel",
          "SetupPanel", "StatusPanel", "StatusPanel/PointPanel", "StatusPanel/PrestigePanel", "StatusPanel/SpreadPanel",
          "StatusPanel/NamePanel", "CorporPanel", "PolicyPanel", "TdetailPanel"}) {
        std::string name = panel;
        // A path with a slash is a panel inside StatusPanel; the parent is switched on first,
        // because a child of an inactive object stays inactive in the scene.
        if (name.find('/') != std::string::npos) root->Find(name.substr(0, name.find('/')))->SetActive(true);
        auto* screen = root->Find(panel)->GetComponent<ScreenControl>();
        ASSERT_TRUE(screen) << panel;
        screen->Show(nullptr);
        // The picture is named after the last part of the path: "StatusPanel/PointPanel" gives
        // "PointPanel". Without a slash rfind returns npos, and npos + 1 wraps to 0, so
        // "ThelpPanel" stays whole.
        RenderShot::Shoot("menu", name.substr(name.rfind('/') + 1), {name});
        screen->Hide();
        root->Find("StatusPanel")->SetActive(false);
    }
    for (const auto& line : logged) EXPECT_EQ(line.find("missing"), std::string::npos) << line;
}

// The policy confirmation tells the price and the days before the player pays.
TEST_F(MenuRenderTest, PolicyConfirmationDraws)
{
    root->Find("PolicyPanel")->GetComponent<ScreenControl>()->Show(nullptr);
    ASSERT_TRUE(Click("PolicyPanel/Body/View/Content/PolicyItem0/Button")) << driver.refusal();
    RenderShot::Shoot("menu", "PolicyPrompt", {"PolicyPanel/Prompt/Dialog"});
}

TEST_F(MenuRenderTest, PublicityPastTheCeilingShowsItsNegativeRoomAndRefusal)
{
    const auto& top = *Velmora::Conf::ConfManager::Instance().SchoolReputes.back();
    // The current repute is taken off first, so the rise does not add to what the school began
    // with: with a limit of 500 the target is 510, a room of -10.
    School().DecreaseRepute(School().Repute());
    School().IncreaseRepute(top.spread_limit + 10);
    root->Find("StatusPanel")->SetActive(true);
    root->Find("StatusPanel/SpreadPanel")->GetComponent<ScreenControl>()->Show(nullptr);
    ASSERT_TRUE(driver.Type("Canvas/StatusPanel/SpreadPanel/Body/UseInput", "0"));
    ASSERT_TRUE(driver.Click("Canvas/StatusPanel/SpreadPanel/Body/ConfirmButton"));
    RenderShot::Shoot("menu", "SpreadPanelPastCeiling", {"StatusPanel/SpreadPanel"});
}

} // namespace
