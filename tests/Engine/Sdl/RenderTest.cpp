/*
 * Renders scenes into an offscreen target and judges the result by its pixels, so layout, theme,
 * text and clipping are tested together. Most tests build the sample screen, render it, find a
 * node's box in the resulting layout, turn that box into pixels with the scene's map and then
 * count or compare colours there. Boxes are in a 1080 by 1920 design space with y growing upwards,
 * while pixel rows count downwards from the top. Layout and pixels belong to the latest render, so
 * a change to the scene needs another Render before it can be measured.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "Engine/Button.h"
#include "Engine/Dropdown.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/InputField.h"
#include "Engine/MeshEffect.h"
#include "Engine/Screen.h"
#include "Engine/ScreenCapture.h"
#include "Engine/Sdl/Offscreen.h"
#include "SdlTestSupport.h"

namespace {

using Engine::Texture2D;
using Engine::Sdl::Box;

class RenderTest : public SdlTest::World {
protected:
    // Pixels of a design-space box that differ clearly from the given colour.
    static int CountUnlike(const Texture2D& img, const Engine::Sdl::ScreenMap& map, const Box& box, Engine::Color32 bg)
    {
        // Edges are cut to whole pixels, and a box with no width or height gives a count of 0.
        const auto r = map.ToPixels(box);
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) {
                const auto p = img.GetPixel(x, y);
                // The three channel differences are summed, so near shades pass as equal: white
                // against the screen background {244, 239, 230} gives 11 + 16 + 25 = 52 and is not
                // counted, while dark glyphs are.
                if (std::abs(p.r - bg.r) + std::abs(p.g - bg.g) + std::abs(p.b - bg.b) > 90) ++n;
            }
        return n;
    }
    // Needs a rendered target. A node without a box records a failure but lets the test go on with
    // a default box.
    static Box BoxOf(Engine::Sdl::Offscreen& target, Engine::GameObject* node)
    {
        const auto* b = target.scene().layout().Find(node);
        EXPECT_NE(b, nullptr) << node->Path();
        return b ? b->rect : Box{};
    }
};

TEST_F(RenderTest, SampleScreenDrawsItsLabelsListDropdownAndInput)
{
    Engine::GameObject* canvas = Sample();
    // Typed before the render, so that the text is part of the frame measured below.
    driver.Type("Canvas/Panel/Input", "育才");
    Engine::Sdl::Offscreen target(540, 960);
    target.Render();
    const Texture2D img = target.Pixels();
    const auto out = std::filesystem::temp_directory_path() / "velmora_sample.png";
    ASSERT_TRUE(target.SavePng(out.string()));

    std::set<std::uint32_t> colours;
    // Every third pixel both ways is enough for a count of shades: 180 x 320 samples of the 540 x
    // 960 frame.
    for (int y = 0; y < img.height(); y += 3)
        for (int x = 0; x < img.width(); x += 3) {
            const auto p = img.GetPixel(x, y);
            colours.insert(static_cast<std::uint32_t>(p.r) << 16 | p.g << 8 | p.b);
        }
    EXPECT_GT(colours.size(), 50u) << "a drawn screen has many shades (antialiased text, panels)";

    const auto& map = target.scene().map();
    const Engine::Color32 light{255, 252, 245, 255}; // the panel fill
    const Engine::Color32 paper{244, 239, 230, 255}; // the screen background
    // Each label is compared with the fill directly behind it, so what counts is its glyphs; the
    // minimums only ask for a fair amount of ink.
    EXPECT_GT(CountUnlike(img, map, BoxOf(target, canvas->Find("Title")), paper), 400) << "title glyphs";
    EXPECT_GT(CountUnlike(img, map, BoxOf(target, canvas->Find("Panel/List/Content/Row1/Label")), {251, 246, 236, 255}),
              200)
        << "first list row";
    EXPECT_GT(CountUnlike(img, map, BoxOf(target, canvas->Find("Panel/Input/Text")), {255, 255, 255, 255}), 60)
        << "typed name";
    EXPECT_GT(CountUnlike(img, map, BoxOf(target, canvas->Find("Panel/Dropdown/Label")), {255, 255, 255, 255}), 60)
        << "dropdown caption 高一";
    // The panel margin left of the list stays plain.
    EXPECT_EQ(CountUnlike(img, map, {-492, 0, 16, 200}, light), 0);
    // Rows scrolled out of the list view are clipped away: below the view the panel is plain.
    const Box list = BoxOf(target, canvas->Find("Panel/List"));
    // A box's y is its bottom edge, so this strip runs from 40 to 10 units below the list, inset
    // by 20 at both sides. The sample's default 12 rows give the list content to clip.
    EXPECT_EQ(CountUnlike(img, map, {list.x + 20, list.y - 40, list.w - 40, 30}, light), 0);
}

TEST_F(RenderTest, OpenDropdownListsItsOptionsOverTheScreen)
{
    Engine::GameObject* canvas = Sample(0);
    Engine::Sdl::Offscreen target(540, 960);
    target.Render();
    const Texture2D closed = target.Pixels();
    ASSERT_TRUE(driver.Click("Canvas/Panel/Dropdown"));
    target.Render();
    const Texture2D open = target.Pixels();
    // Taken after the second render, whose layout holds the opened list; the check for a value
    // must come before the list is dereferenced.
    const auto& list = target.scene().layout().optionList();
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->items.size(), 3u);
    const Box dd = BoxOf(target, canvas->Find("Panel/Dropdown"));
    // With y upwards, the top of the list's frame is y + h, and it meets the dropdown's bottom
    // edge.
    EXPECT_FLOAT_EQ(list->frame.y + list->frame.h, dd.y) << "the list hangs below the dropdown";
    int changed = 0;
    const auto r = target.scene().map().ToPixels(list->frame);
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x)
            changed += !(closed.GetPixel(x, y) == open.GetPixel(x, y));
    EXPECT_GT(changed, 500);
}

TEST_F(RenderTest, WindowShapesAreLetterboxed)
{
    Sample(0);
    // An output size and the area expected in it. The scale is the smaller of w / 1080 and h /
    // 1920, and the spare space is halved: 433 x 801 gives 433 / 1080 = 0.401, a height of 1920 x
    // 0.401 = 769.8 and a top bar of (801 - 769.8) / 2 = 15.6.
    struct Case {
        int w, h;
        float x, y, width, height;
    };
    // The last two at odd scales, where the software renderer cuts the area's fill short.
    for (const Case c :
         {Case{540, 960, 0, 0, 540, 960}, Case{800, 960, 130, 0, 540, 960}, Case{540, 1200, 0, 120, 540, 960},
          Case{433, 801, 0, 15.6f, 433, 769.8f}, Case{801, 433, 278.7f, 0, 243.6f, 433}}) {
        Engine::Sdl::Offscreen target(c.w, c.h);
        target.Render();
        const auto area = target.scene().map().Area();
        EXPECT_NEAR(area.x, c.x, 0.5f) << c.w << "x" << c.h;
        EXPECT_NEAR(area.y, c.y, 0.5f) << c.w << "x" << c.h;
        EXPECT_NEAR(area.w, c.width, 0.5f) << c.w << "x" << c.h;
        EXPECT_NEAR(area.h, c.height, 0.5f) << c.w << "x" << c.h;
        const Texture2D shown = target.Pixels();
        // The corner pixel lies in a bar only when the area is offset; at 540 x 960 it belongs to
        // the screen itself.
        if (c.x > 0 || c.y > 0) {
            EXPECT_EQ(shown.GetPixel(0, 0), (Engine::Color32{35, 34, 42, 255})) << "letterbox colour";
        }
        int unpainted = 0; // never painted: a window would keep the last frame there
        // Alpha 0 marks a pixel that no fill reached. The whole output is scanned because gaps can
        // open where a bar meets an area with a fractional edge.
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) unpainted += shown.GetPixel(x, y).a == 0;
        EXPECT_EQ(unpainted, 0) << c.w << "x" << c.h;
    }
}

TEST_F(RenderTest, ScreenCaptureRendersAtTheScreenSize)
{
    Sample(3);
    Engine::Screen::SetSize(270, 480);
    const auto shot = Engine::ScreenCapture::ReadPixels();
    // The size is shared by the whole program, so it is put back before the assertion, which would
    // leave the test at once on failure.
    Engine::Screen::SetSize(1080, 1920);
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(shot->width(), 270);
    EXPECT_EQ(shot->height(), 480);
    EXPECT_EQ(shot->format(), Engine::TextureFormat::RGB24);
}

TEST_F(RenderTest, ButtonsShowPressedAndDisabledLooks)
{
    Engine::GameObject* canvas = Sample(0);
    Engine::GameObject* start = canvas->Find("Panel/Start");
    Engine::Sdl::Offscreen target(540, 960);
    target.Render();
    const Box b = BoxOf(target, start);
    // Renders with the given pointer state and reads one pixel of the button, 20 design units (10
    // pixels here) in from its left and bottom edges. The zero-sized box serves as a point.
    auto at = [&](const Engine::Sdl::PointerLook& look) {
        target.Render(look);
        const auto p = target.scene().map().ToPixels({b.x + 20, b.y + 20, 0, 0});
        return target.Pixels().GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    const auto normal = at({});
    EXPECT_EQ(normal, (Engine::Color32{60, 141, 90, 255})) << "the theme's button fill";
    const auto pressed = at({start, 0});
    EXPECT_LT(pressed.g, normal.g) << "pressed is darker";
    start->GetComponent<Engine::Button>()->interactable = false;
    // Uses the same empty pointer state as the normal look, so the difference comes from
    // interactable alone.
    const auto disabled = at({});
    EXPECT_NE(disabled, normal);
    EXPECT_NE(disabled, pressed);
}

// Paints every vertex of its element red, as a gradient paints by height.
class RedEffect : public Engine::Component, public Engine::IMeshEffect {
public:
    // Changes the mesh passed in and not the image's own colour, which is why disabling the effect
    // can bring white back.
    void ModifyMesh(std::vector<Engine::UIVertex>& mesh) override
    {
        for (auto& v : mesh) v.color = {255, 0, 0, 255};
    }
};

TEST_F(RenderTest, MeshEffectsRewriteWhatIsDrawn)
{
    Sample(0);
    Engine::GameObject* bar = Engine::GameObject::Create("Bar");
    bar->SetRectSize({200, 200});
    bar->AddComponent<Engine::Image>();
    Engine::Sdl::Offscreen target(540, 960);
    // The 200-unit bar covers 100 x 100 pixels around the middle of the output, so (270, 480) is
    // well inside it. Rendering on each call makes the latest change to the effect visible.
    auto centre = [&] {
        target.Render();
        return target.Pixels().GetPixel(270, 480);
    };
    EXPECT_EQ(centre(), (Engine::Color32{255, 255, 255, 255}));
    auto* effect = bar->AddComponent<RedEffect>();
    EXPECT_EQ(centre(), (Engine::Color32{255, 0, 0, 255}));
    effect->SetEnabled(false);
    EXPECT_EQ(centre(), (Engine::Color32{255, 255, 255, 255}));
}

} // namespace
