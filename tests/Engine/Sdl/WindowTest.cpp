#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <SDL.h>

#include "Engine/Button.h"
#include "Engine/CanvasScaler.h"
#include "Engine/Image.h"
#include "Engine/Quit.h"
#include "Engine/Screen.h"
#include "Engine/ScrollRect.h"
#include "Engine/Sdl/Offscreen.h"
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

// The window's close button (SDL_QUIT) goes to the game's close guard: the loop runs on while the
// guard asks, and ends once it requests the end.
TEST_F(WindowTest, ClosingTheWindowAsksTheCloseGuard)
{
    Sample(3);
    std::vector<Engine::Quit::CloseKind> asked;
    int closed_at = 0, frames = 0;
    Engine::Quit::SetCloseGuard([&](Engine::Quit::CloseKind kind) {
        asked.push_back(kind);
        if (asked.size() == 2) Engine::Quit::Request();
    });
    Engine::Sdl::WindowOptions options;
    options.maxFrames = 60;
    options.afterFrame = [&](Engine::Sdl::Window&, int frame) {
        frames = frame;
        if (frame != 2 && frame != 5) return;
        closed_at = frame;
        SDL_Event e{};
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
    };
    ASSERT_EQ(Engine::Sdl::RunWindow(options), 0);
    EXPECT_EQ(asked,
              (std::vector<Engine::Quit::CloseKind>{Engine::Quit::CloseKind::Window, Engine::Quit::CloseKind::Window}));
    EXPECT_EQ(closed_at, 5) << "the first close did not end the loop";
    EXPECT_LT(frames, 8) << "the second ended it";
    Engine::Screen::SetSize(1080, 1920);
}

// Landscape, wide portrait and narrow: the whole design stays in the window, bars on the sides
// with room to spare.
TEST_F(WindowTest, DesignStaysWhollyVisibleAtAnySize)
{
    // Scaled as the game's scenes are: half by width, half by height.
    auto* scaler = Sample(30)->AddComponent<Engine::CanvasScaler>();
    scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->matchWidthOrHeight = 0.5f;
    const Engine::Vector2 half = Engine::GameObject::RootSize() * 0.5f;
    const Engine::Vector2 corners[] = {{-half.x, -half.y}, {half.x, -half.y}, {-half.x, half.y}, {half.x, half.y}};
    struct Size {
        int w, h;
    };
    const Size sizes[] = {{1000, 700}, {1080, 1350}, {400, 1000}};
    std::vector<std::string> faults;
    std::size_t next = 0;
    int settled = 0;
    Engine::Sdl::WindowOptions options;
    options.maxFrames = 200;
    options.afterFrame = [&](Engine::Sdl::Window& w, int frame) {
        if (frame == 2) w.Resize(sizes[0].w, sizes[0].h);
        if (frame < 2 || next >= std::size(sizes)) return;
        // The new size has arrived once the drawable's shape is the asked one.
        const Size want = sizes[next];
        const bool shaped = w.pixelWidth() * want.h == w.pixelHeight() * want.w;
        if (!shaped && ++settled < 30) return;
        for (const auto& c : corners)
            if (!w.OnScreen(c))
                faults.push_back(std::to_string(want.w) + "x" + std::to_string(want.h) + " (drawn " +
                                 std::to_string(w.pixelWidth()) + "x" + std::to_string(w.pixelHeight()) + "): corner " +
                                 std::to_string(int(c.x)) + "," + std::to_string(int(c.y)) + " is off screen");
        settled = 0;
        if (++next < std::size(sizes)) w.Resize(sizes[next].w, sizes[next].h);
        else w.Close();
    };
    ASSERT_EQ(Engine::Sdl::RunWindow(options), 0);
    EXPECT_EQ(next, std::size(sizes)) << "every size was tried";
    EXPECT_TRUE(faults.empty()) << faults.front();
    Engine::Screen::SetSize(1080, 1920);
}

// A screen at rest whose one label runs, as the stage's ticker does: each present sends only the
// part of the window the label's steps painted, and a step of less than a pixel sends nothing.
TEST_F(WindowTest, AMovingLabelPresentsOnlyWhatItPaintedAndASubPixelStepNothing)
{
    Engine::GameObject* band = Engine::GameObject::Create("Band", Sample(30));
    band->SetRectSize({1040, 44});
    band->AddComponent<Engine::ScrollRect>(); // clips the label to the band
    Engine::GameObject* label = Engine::GameObject::Create("Runner", band);
    label->SetRectSize({200, 40}); // its left edge on a whole pixel at half scale
    auto* text = label->AddComponent<Engine::Text>();
    text->wrap = false;
    text->SetText("快讯：新学期开学");
    struct Span {
        float step; // design units per frame
        Engine::Sdl::PresentCount sent;
    };
    // At 540 x 960 a design unit is half a pixel: 10 units are 5 pixels, 0.08 are 0.04.
    Span whole{10.0f, {}}, sub{0.08f, {}};
    Engine::Sdl::PresentCount start;
    Engine::Sdl::WindowOptions options;
    options.width = 540;
    options.height = 960;
    options.maxFrames = 60;
    options.afterFrame = [&](Engine::Sdl::Window& w, int frame) {
        if (frame == 5) start = w.presents();
        if (frame == 25) whole.sent = w.presents();
        if (frame == 35) {
            sub.sent = w.presents();
            w.Close();
        }
        if (frame >= 5) label->rect().anchoredPosition.x -= frame < 25 ? whole.step : sub.step;
    };
    ASSERT_EQ(Engine::Sdl::RunWindow(options), 0);
    const long long presents = whole.sent.presents - start.presents, pixels = whole.sent.pixels - start.pixels;
    EXPECT_GE(presents, 19) << "every whole step is presented";
    EXPECT_LT(pixels / std::max(presents, 1LL), 530 * 30)
        << "a step sends about the band (520 x 22 pixels), not the window";
    EXPECT_EQ(sub.sent.presents, whole.sent.presents) << "steps of 0.04 pixels, 0.4 in all, change no pixel";
    Engine::Screen::SetSize(1080, 1920);
}

// A translucent picture is drawn onto the window's own surface, also after a resize replaced it:
// the window then shows what an offscreen frame of its size shows.
TEST_F(WindowTest, ATranslucentPictureShowsAfterAResize)
{
    Engine::GameObject* canvas = Sample(3);
    Engine::GameObject* node = Engine::GameObject::Create("Picture", canvas);
    node->SetRectSize({900, 1200});
    auto* picture = node->AddComponent<Engine::Image>();
    picture->sprite = "Image/stage_gate";
    picture->color = {1, 1, 1, 0.55f};
    int largest = -1, shownW = 0, shownH = 0;
    Engine::Sdl::WindowOptions options;
    options.width = 540;
    options.height = 960;
    options.maxFrames = 100;
    options.afterFrame = [&](Engine::Sdl::Window& w, int frame) {
        if (frame == 2) w.Resize(432, 768);
        if (frame < 3 || w.pixelWidth() != 432) return;
        // The window is the only one open.
        SDL_Window* window = nullptr;
        for (Uint32 id = 1; !window && id < 10000; ++id) window = SDL_GetWindowFromID(id);
        SDL_Surface* shown = window ? SDL_GetWindowSurface(window) : nullptr;
        if (!shown) return w.Close();
        Engine::Sdl::Offscreen offscreen(shown->w, shown->h);
        offscreen.scene().SetRetained(true);
        offscreen.Render();
        const Engine::Texture2D expected = offscreen.Pixels();
        shownW = shown->w, shownH = shown->h;
        largest = 0;
        for (int y = 0; y < shown->h; ++y)
            for (int x = 0; x < shown->w; ++x) {
                Uint8 r = 0, g = 0, b = 0;
                SDL_GetRGB(static_cast<const Uint32*>(shown->pixels)[y * shown->pitch / 4 + x], shown->format, &r, &g,
                           &b);
                const Engine::Color32 e = expected.GetPixel(x, y);
                largest = std::max({largest, std::abs(r - e.r), std::abs(g - e.g), std::abs(b - e.b)});
            }
        w.Close();
    };
    ASSERT_EQ(Engine::Sdl::RunWindow(options), 0);
    EXPECT_EQ(shownW, 432);
    EXPECT_EQ(shownH, 768);
    EXPECT_EQ(largest, 0) << "the window shows the frame with its picture";
    Engine::Screen::SetSize(1080, 1920);
}

// The same under a real X server, when xvfb-run is installed.
TEST(RealWindowTest, SurvivesAScriptedClickAndResizesUnderXvfb)
{
    if (XvfbChild::IsChild()) GTEST_SKIP() << "already the child";
    if (!XvfbChild::Available()) GTEST_SKIP() << "xvfb-run is not installed";
    EXPECT_TRUE(XvfbChild::RunsAndPasses("WindowTest.ScriptedClickInWindow")) << "the window test under Xvfb";
    EXPECT_TRUE(XvfbChild::RunsAndPasses("WindowTest.DesignStaysWhollyVisibleAtAnySize"))
        << "the resize test under Xvfb";
    EXPECT_TRUE(XvfbChild::RunsAndPasses("WindowTest.AMovingLabelPresentsOnlyWhatItPaintedAndASubPixelStepNothing"))
        << "the present test under Xvfb";
}

} // namespace
