#include <gtest/gtest.h>

#include "Engine/Button.h"
#include "Engine/Screen.h"
#include "Engine/Sdl/Window.h"
#include "SdlTestSupport.h"
#include "XvfbChild.h"

namespace {

class WindowTest : public SdlTest::World {};

// Opens the window on whatever video driver the environment names, clicks the start button
// through SDL's event queue and closes.
TEST_F(WindowTest, ScriptedClickInWindow)
{
    Engine::GameObject* canvas = Sample(30);
    int clicks = 0;
    canvas->Find("Panel/Start")->GetComponent<Engine::Button>()->onClick.AddListener([&] { ++clicks; });
    int frames = 0, width = 0;
    bool found = false;
    Engine::Sdl::WindowOptions options;
    options.maxFrames = 120;
    options.afterFrame = [&](Engine::Sdl::Window& w, int frame) {
        frames = frame;
        width = w.pixelWidth();
        if (frame == 3) found = w.ClickNode("Canvas/Panel/Start");
        if (frame > 3 && clicks > 0) w.Close();
    };
    ASSERT_EQ(Engine::Sdl::RunWindow(options), 0);
    EXPECT_TRUE(found);
    EXPECT_EQ(clicks, 1);
    EXPECT_LT(frames, 10) << "the click lands within a frame or two";
    EXPECT_GT(width, 0);
    EXPECT_EQ(Engine::Screen::width(), width) << "the window reports its size as the screen's";
    Engine::Screen::SetSize(1080, 1920);
}

// The same under a real X server, when xvfb-run is installed.
TEST(RealWindowTest, SurvivesAScriptedClickUnderXvfb)
{
    if (XvfbChild::IsChild()) GTEST_SKIP() << "already the child";
    if (!XvfbChild::Available()) GTEST_SKIP() << "xvfb-run is not installed";
    EXPECT_TRUE(XvfbChild::RunsAndPasses("WindowTest.ScriptedClickInWindow")) << "the window test under Xvfb";
}

} // namespace
