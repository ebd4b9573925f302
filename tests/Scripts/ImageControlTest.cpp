/*
 * Runs the slideshow by stepping the application's clock and checks which picture is shown and how
 * opaque it is. ImageControlTest uses a bare object with an Image and an ImageControl, so timing,
 * restarting and an empty list are tested without a stage. StageViewRenderTest places the real
 * prefabs on the stage and renders them to check layout and picture files. Both rely on the same
 * timing: a step lasts 0.1 seconds and a picture 60 steps, with the first step already applied on
 * enabling.
 */
#include "Scripts/ImageControl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Engine/Application.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/Prefab.h"
#include "Engine/Sdl/Backend.h"
#include "Engine/Sdl/Offscreen.h"
#include "MainRoadFixture.h"
#include "RenderShot.h"
#include "Scripts/ShowControl.h"

namespace {

class ImageControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The application is shared by all tests in the process, so it is reset both before and
        // after each one.
        Engine::Application::Reset();
        // Built inactive, so that the fields are set before the first enabling.
        view = Engine::GameObject::Create("View");
        view->SetActive(false);
        image = view->AddComponent<Engine::Image>();
        control = view->AddComponent<ImageControl>();
        control->ShowImage = image;
    }
    void TearDown() override { Engine::Application::Reset(); }

    // One slideshow step a frame.
    static void Steps(int n)
    {
        // A float step of 0.1 matches the slideshow's interval, so n calls move the alpha n times.
        for (int i = 0; i < n; ++i) Engine::Application::Step(0.1f);
    }
    // The alpha in hundredths, as the slideshow counts it.
    int Alpha() const { return static_cast<int>(std::lround(image->color.a * 100.0f)); }

    Engine::GameObject* view = nullptr;
    Engine::Image* image = nullptr;
    ImageControl* control = nullptr;
};

TEST_F(ImageControlTest, OnePictureBrightensAndFadesEverySixSeconds)
{
    control->ShowSprites = {"Image/a"};
    view->SetActive(true);
    // Three cycles, one alpha a step: up by one hundredth to 70, down to 40, and up again.
    std::vector<int> seen = {Alpha()};
    // Together with the value seen on enabling, this gives 180 values, and the last index read
    // below is 2 * 60 + 59 = 179.
    for (int i = 1; i < 180; ++i) {
        Steps(1);
        seen.push_back(Alpha());
        // The difference is also 1 where one cycle meets the next, from 40 to 41, so the picture
        // never jumps in brightness.
        ASSERT_EQ(std::abs(seen[i] - seen[i - 1]), 1) << "step " << i;
    }
    for (int cycle = 0; cycle < 3; ++cycle) {
        // Enabling already makes the first change, so a cycle starts at 41: 29 more steps reach
        // 70, the next gives 69, and the 60th value is 40.
        EXPECT_EQ(seen[cycle * 60], 41);
        EXPECT_EQ(seen[cycle * 60 + 29], 70);
        EXPECT_EQ(seen[cycle * 60 + 30], 69);
        EXPECT_EQ(seen[cycle * 60 + 59], 40);
    }
    EXPECT_EQ(image->sprite, "Image/a");
    EXPECT_EQ(image->color.r, 1.0f);
    EXPECT_EQ(image->color.b, 1.0f);
    EXPECT_TRUE(control->Running());
}

TEST_F(ImageControlTest, EachPictureStaysSixtyStepsThenTheNextAndAfterTheLastTheFirst)
{
    control->ShowSprites = {"Image/a", "Image/b", "Image/c"};
    view->SetActive(true);
    // The first picture's opening value came with enabling, so 59 steps bring it to its last one.
    // The step after that changes the picture.
    Steps(59);
    EXPECT_EQ(image->sprite, "Image/a");
    EXPECT_EQ(Alpha(), 40);
    for (const char* next : {"Image/b", "Image/c", "Image/a"}) {
        Steps(1);
        EXPECT_EQ(image->sprite, next);
        EXPECT_EQ(Alpha(), 41) << next;
        Steps(59);
        EXPECT_EQ(image->sprite, next);
    }
}

TEST_F(ImageControlTest, EnablingAgainRestartsAtTheFirstPicture)
{
    // Lambdas without captures convert to these plain function pointers, so both ways of switching
    // off and on share one test body.
    struct Way {
        const char* name;
        void (*off)(ImageControl&);
        void (*on)(ImageControl&);
    };
    const Way ways[] = {
        {"object", [](ImageControl& c) { c.gameObject()->SetActive(false); },
         [](ImageControl& c) { c.gameObject()->SetActive(true); }},
        {"component", [](ImageControl& c) { c.SetEnabled(false); }, [](ImageControl& c) { c.SetEnabled(true); }},
    };
    control->ShowSprites = {"Image/a", "Image/b"};
    view->SetActive(true);
    for (const Way& way : ways) {
        // 60 steps use up the first picture and 15 go into the second.
        Steps(75); // into the second picture
        ASSERT_EQ(image->sprite, "Image/b") << way.name;
        way.off(*control);
        EXPECT_FALSE(control->Running()) << way.name;
        const int held = Alpha();
        Steps(5);
        EXPECT_EQ(Alpha(), held) << way.name << ": a stopped slideshow still changes the image";
        // The restart takes effect at once, without a step: the first picture is back at 41.
        way.on(*control);
        EXPECT_EQ(image->sprite, "Image/a") << way.name;
        EXPECT_EQ(Alpha(), 41) << way.name;
        Steps(1);
        EXPECT_EQ(Alpha(), 42) << way.name;
        Steps(59);
        EXPECT_EQ(image->sprite, "Image/b") << way.name;
        // The next way starts from the first picture again.
        way.off(*control);
        way.on(*control);
    }
}

TEST_F(ImageControlTest, AnEmptyListShowsNothingAndEnds)
{
    // These values differ from anything the slideshow sets, so any write to the image would show.
    image->sprite = "Image/keep";
    image->color = Engine::Color{0.2f, 0.3f, 0.4f, 0.9f};
    view->SetActive(true);
    EXPECT_FALSE(control->Running());
    Steps(10);
    EXPECT_EQ(image->sprite, "Image/keep");
    EXPECT_EQ(image->color, (Engine::Color{0.2f, 0.3f, 0.4f, 0.9f}));
}

// The window draws only frames that differ from the last one shown: every step must count as a
// change, and the frames between steps must not.
TEST_F(ImageControlTest, EveryStepRedrawsAndTheFramesBetweenDoNot)
{
    Engine::Sdl::Backend::Start({.audio = false});
    Engine::Sdl::Offscreen screen(108, 192);
    control->ShowSprites = {"Image/a"};
    view->SetActive(true);
    auto& scene = screen.scene();
    // Nothing has been shown yet, so the first frame counts as a change and becomes the one later
    // frames are compared with.
    EXPECT_TRUE(scene.Changed(108, 192));
    // 65 steps cover both the turn from brightening to fading and the restart after 60, where the
    // sprite stays the same.
    for (int i = 0; i < 65; ++i) {
        // Half an interval must leave the image as it is; the second half completes the 0.1
        // seconds and triggers the step.
        Engine::Application::Step(0.05f);
        EXPECT_FALSE(scene.Changed(108, 192)) << "half step " << i;
        Engine::Application::Step(0.05f);
        EXPECT_TRUE(scene.Changed(108, 192)) << "step " << i;
    }
}

// The stage as the player sees it: the top bar over the slideshow of the school, drawn headless.
class StageViewRenderTest : public MainRoadTest::StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        Engine::Sdl::Backend::Start({.audio = false});
        view = Engine::Prefab::Instantiate("Prefab/StageView", root);
        // Siblings are drawn in order, so the slideshow goes first and the bar, at index 1, lies
        // over it.
        view->SetAsFirstSibling();
        Engine::GameObject* bar = Engine::Prefab::Instantiate("Prefab/TopBar", root);
        bar->SetSiblingIndex(1);
        stage->ShowControl = bar->GetComponent<ShowControl>();
        HeldSchool();
    }
    Engine::GameObject* view = nullptr;
};

TEST_F(StageViewRenderTest, EveryPictureFillsTheStageBelowTheTopBar)
{
    auto* image = view->GetComponent<Engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->raycastTarget) << "the pictures must not take the stage's clicks";
    const auto& sprites = view->GetComponent<ImageControl>()->ShowSprites;
    ASSERT_GE(sprites.size(), 4u);
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        // The first frame of a picture (faintest), then its brightest.
        for (int steps : {0, 29}) {
            // Stepping 0 seconds keeps the faint first frame at 41, and 2.9 seconds then reach the
            // peak of 70.
            driver.StepSeconds(0.1f * static_cast<float>(steps));
            ASSERT_EQ(image->sprite, sprites[i]);
            const std::string name = sprites[i].substr(sprites[i].find('/') + 1) + (steps ? "_bright" : "_faint");
            // The ticker's moving line may stand clipped at its band's edge: the date shows the bar.
            RenderShot::Shoot("stage", name, {"TopBar/Date"});
        }
        // 29 steps are done, so 31 more make 60 and land on the first frame of the next picture.
        driver.StepSeconds(3.1f);
    }
    Engine::Sdl::Offscreen screen(540, 960);
    screen.Render();
    const auto* canvas = screen.scene().layout().Find(root);
    const auto* bar = screen.scene().layout().Find(root->Find("TopBar"));
    const auto* shown = screen.scene().layout().Find(view);
    ASSERT_TRUE(canvas && bar && shown);
    // The view starts at the canvas's own y, and its y plus its height falls on the bar's y, so
    // there is neither a gap nor an overlap between them.
    EXPECT_FLOAT_EQ(shown->rect.y, canvas->rect.y);
    EXPECT_FLOAT_EQ(shown->rect.y + shown->rect.h, bar->rect.y);
    EXPECT_FLOAT_EQ(shown->rect.w, bar->rect.w);
    for (const auto& line : logged) EXPECT_EQ(line.find("sprite"), std::string::npos) << line;
}

TEST_F(StageViewRenderTest, TheMenuIconsLoadFromTheShippedPictures)
{
    const char* icons[] = {"icon_menu", "icon_school", "icon_teacher", "icon_student", "icon_hardware", "icon_system"};
    // Six icons 150 apart run from -375 to 375, which centres the row.
    float x = -375.0f;
    for (const char* icon : icons) {
        Engine::GameObject* node = Engine::GameObject::Create(icon, root);
        node->rect().sizeDelta = {160.0f, 160.0f};
        node->rect().anchoredPosition = {x, -700.0f};
        node->AddComponent<Engine::Image>()->sprite = std::string("Image/") + icon;
        x += 150.0f;
    }
    RenderShot::Shoot("stage", "icons", {"TopBar/Date"});
    // A picture that fails to load is noticed through the log, since the shot alone would not fail
    // for it.
    for (const auto& line : logged) EXPECT_EQ(line.find("sprite"), std::string::npos) << line;
}

} // namespace
