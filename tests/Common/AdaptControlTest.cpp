/*
 * Checks that AdaptControl picks the CanvasScaler match that keeps a 1080 x 1920 design wholly on
 * screen. The fixture sets the screen size, wakes a canvas and reads the result from the scaler.
 * Later size changes take effect through an application step.
 */
#include <gtest/gtest.h>

#include "Common/AdaptControl.h"
#include "Engine/Application.h"
#include "Engine/CanvasScaler.h"
#include "Engine/GameObject.h"
#include "Engine/Screen.h"

namespace {

class AdaptControlTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Application::Reset(); }
    void TearDown() override
    {
        Engine::Application::Reset();
        // The screen size is global and is set apart from the application reset, so it is put back
        // for the tests that follow.
        Engine::Screen::SetSize(1080, 1920);
    }
    // A canvas whose AdaptControl wakes on a screen of w x h.
    AdaptControl* Make(int w, int h)
    {
        Engine::Screen::SetSize(w, h);
        Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
        // Kept inactive while the fields are filled in, so that AdaptControl wakes with its scaler
        // and design size already set.
        canvas->SetActive(false);
        scaler = canvas->AddComponent<Engine::CanvasScaler>();
        auto* adapt = canvas->AddComponent<AdaptControl>();
        adapt->Width = 1080;
        adapt->Height = 1920;
        adapt->Scaler = scaler;
        canvas->SetActive(true);
        return adapt;
    }
    Engine::CanvasScaler* scaler = nullptr;
};

TEST_F(AdaptControlTest, MatchesWidthUnlessTheScreenIsWider)
{
    struct Case {
        int w, h;
        float match;
    };
    // The design ratio is 1080 / 1920 = 0.5625. An equal ratio (1440 x 2560) or a narrower one
    // (720 x 1600, 0.45) matches width, 0; a wider one (1200 x 1920, 0.625) matches height, 1.
    for (const Case c :
         {Case{1440, 2560, 0.0f}, Case{1200, 1920, 1.0f}, Case{720, 1600, 0.0f}, Case{1920, 1080, 1.0f}}) {
        Make(c.w, c.h);
        EXPECT_EQ(scaler->uiScaleMode, Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        EXPECT_EQ(scaler->referenceResolution, (Engine::Vector2{1080, 1920}));
        EXPECT_EQ(scaler->matchWidthOrHeight, c.match) << c.w << "x" << c.h;
        // The whole design stays on screen.
        const float k = scaler->ScaleFactor({static_cast<float>(c.w), static_cast<float>(c.h)});
        // At 1200 x 1920 matching height gives k = 1 and both sides fit; matching width would give
        // k = 1.11 and a height of 2133. The half pixel absorbs float rounding.
        EXPECT_LE(1080 * k, c.w + 0.5f);
        EXPECT_LE(1920 * k, c.h + 0.5f);
    }
}

TEST_F(AdaptControlTest, FitsAgainWhenTheWindowIsResized)
{
    Make(540, 960);
    EXPECT_EQ(scaler->matchWidthOrHeight, 0.0f);
    // The ratio goes from 0.5625 to 1.25, so the match must flip from width to height.
    Engine::Screen::SetSize(1200, 960);
    Engine::Application::Step(0.1f);
    EXPECT_EQ(scaler->matchWidthOrHeight, 1.0f);
}

TEST_F(AdaptControlTest, WithoutScalerLeavesTheCanvasScalerAlone)
{
    // A wide screen, where a wired scaler would match the height in screen-size mode.
    Engine::Screen::SetSize(1200, 1920);
    Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
    auto* unwired = canvas->AddComponent<Engine::CanvasScaler>();
    // Scaler stays unset although a CanvasScaler sits on the same object: the control must not
    // look it up by itself, on waking or after the resize.
    canvas->AddComponent<AdaptControl>();
    Engine::Screen::SetSize(1920, 1080);
    Engine::Application::Step(0.1f);
    EXPECT_EQ(unwired->uiScaleMode, Engine::CanvasScaler::ScaleMode::ConstantPixelSize);
    EXPECT_EQ(unwired->matchWidthOrHeight, 0.0f);
}

} // namespace
