#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "MainRoadFixture.h"
#include "Engine/Sdl/Backend.h"
#include "Engine/Sdl/Offscreen.h"
#include "Scripts/EhelpControl.h"
#include "Scripts/EnrollControl.h"
#include "Scripts/ScreenControl.h"

namespace {

// Every main-road screen, filled from a new school, drawn headless into a PNG.
class MainRoadRenderTest : public MainRoadTest::StageTest {
protected:
    void SetUp() override
    {
        const auto data = std::filesystem::temp_directory_path() / ("velmora-mainroad-" + std::to_string(::getpid()));
        ::setenv("VELMORA_DATA", data.c_str(), 0);
        StageTest::SetUp();
        Engine::Sdl::Backend::Start({.audio = false});
        NewSchool();
        out = std::filesystem::temp_directory_path() / "velmora-mainroad-png";
        std::filesystem::create_directories(out);
    }
    // Renders the canvas and checks that the screen's area is really drawn.
    void Shoot(const std::string& name)
    {
        Engine::Application::Step(1.0f / 30.0f);
        Engine::Sdl::Offscreen target(540, 960);
        target.Render();
        ASSERT_TRUE(target.SavePng((out / (name + ".png")).string())) << name;
        const auto img = target.Pixels();
        std::set<std::uint32_t> colours;
        for (int y = 0; y < img.height(); y += 4)
            for (int x = 0; x < img.width(); x += 4) {
                const auto p = img.GetPixel(x, y);
                colours.insert(static_cast<std::uint32_t>(p.r) << 16 | p.g << 8 | p.b);
            }
        EXPECT_GT(colours.size(), 20u) << name << " draws its panel, rows and labels";
    }
    std::filesystem::path out;
};

TEST_F(MainRoadRenderTest, EveryScreenDrawsWithItsRows)
{
    for (const char* panel :
         {"TstatePanel", "EmployPanel", "HhelpPanel", "HkeepPanel", "HstatePanel", "BudgetPanel", "HbuildPanel", "AdmitPanel"}) {
        auto* screen = root->Find(panel)->GetComponent<ScreenControl>();
        ASSERT_TRUE(screen) << panel;
        screen->Show(nullptr);
        Shoot(panel);
        screen->Hide();
    }
    stage->EnrollPanel->GetComponent<EnrollControl>()->Show(nullptr);
    Shoot("EnrollPanel");
    ASSERT_TRUE(Click("EnrollPanel/Body/HelpButton"));
    Shoot("EhelpPanel");
    ASSERT_TRUE(Click("EnrollPanel/EhelpPanel/Body/CloseButton"));
    stage->EnrollPanel->SetActive(false);
    root->Find("HbuildPanel")->GetComponent<ScreenControl>()->Show(nullptr);
    ASSERT_TRUE(Click("HbuildPanel/Body/View/Content/HbuildItem0/Button"));
    Shoot("HbuildCreate");
    for (const auto& line : logged) EXPECT_EQ(line.find("missing"), std::string::npos) << line;
}

} // namespace
