/*
 * Checks that a scene which repaints only its changed rectangles shows the same pixels as one
 * painted whole. The fixture builds a stage of overlapping, translucent and clipped nodes and
 * keeps pointers to those the tests alter. Every offscreen target draws that same node tree, so
 * one change reaches them all, and each target must render after a change and before the next one.
 * Retained scenes keep their last frame, Invalidate forces a full repaint, and painted() tells
 * which rectangles the last render touched.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Button.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/InputField.h"
#include "Engine/ScrollRect.h"
#include "Engine/Sdl/Offscreen.h"
#include "Engine/Text.h"
#include "SdlTestSupport.h"

#include <SDL_rect.h>

namespace {

using Engine::GameObject;

// A stage like the game's: a backdrop, a translucent picture, a ticker band whose label runs
// clipped to it, a caption, a badge, and a popup over a dimming veil.
class DamageTest : public SdlTest::World {
protected:
    // Sets all six pointers anew on every call, which lets a test tear the stage down and build it
    // again halfway through. Positions count from the parent's centre with y upwards, in design
    // units of 1080x1920.
    void SetUp() override
    {
        World::SetUp();
        GameObject* stage = SdlTest::ImageNode("Stage", nullptr, {1080, 1920}, {0, 0}, {0.96f, 0.94f, 0.9f, 1.0f});
        // At 0.6 opacity the backdrop shows through, so repainting the picture means painting what
        // lies beneath it first.
        picture = SdlTest::ImageNode("Picture", stage, {900, 1200}, {10, -150}, {1, 1, 1, 0.6f})
                      ->GetComponent<Engine::Image>();
        picture->sprite = "Image/stage_dorm";
        // Its top left corner lies 20 units from the left and 960 - 900 - 22 = 38 from the top,
        // which at half scale is pixel (10, 19).
        GameObject* band = SdlTest::ImageNode("Ticker", stage, {1040, 44}, {0, 900}, {0.2f, 0.25f, 0.3f, 1.0f});
        band->AddComponent<Engine::ScrollRect>();
        // Reaches from -500 to 1100 around the band's centre while the band ends at 520, so the
        // text's right part is cut off.
        ticker = Label(band, "Label", {1600, 44}, {300, 0}, "快讯：育才中学新建宿舍楼落成，全体师生迁入新居");
        caption = Label(stage, "Caption", {120, 60}, {-300, 700}, "第1天");
        badge = SdlTest::ImageNode("Badge", stage, {120, 120}, {380, 700}, {0.8f, 0.2f, 0.2f, 1.0f});
        GameObject* name = SdlTest::ImageNode("Name", stage, {200, 50}, {-300, 500}, {1, 1, 1, 1});
        field = name->AddComponent<Engine::InputField>();
        field->textComponent = Label(name, "Text", {200, 50}, {0, 0}, "");
        field->textComponent->color = {0, 0, 0, 1};
        // Covers everything made before it, so a change to any of those nodes has to be blended
        // through the veil again.
        SdlTest::ImageNode("Veil", stage, {1080, 1920}, {0, 0}, {0, 0, 0, 0.45f});
        popup = SdlTest::ImageNode("Popup", stage, {640, 420}, {0, -300}, {1, 1, 1, 1});
        popup->GetComponent<Engine::Image>()->sprite = "Theme/panel";
        Label(popup, "Body", {560, 200}, {0, 40}, "本月账单已到，请查收");
    }

    static Engine::Text* Label(GameObject* parent, const std::string& name, Engine::Vector2 size, Engine::Vector2 at,
                               const std::string& text)
    {
        GameObject* node = GameObject::Create(name, parent);
        node->SetRectSize(size);
        node->rect().anchoredPosition = at;
        auto* label = node->AddComponent<Engine::Text>();
        label->fontSize = 30;
        // A text wider than its node then goes on past the edge, so the node's rectangle alone
        // does not bound the pixels that a new text changes.
        label->wrap = false;
        label->color = {1, 1, 1, 1};
        label->SetText(text);
        return label;
    }
    // How many pixels differ between two frames, and the box around them.
    struct Difference {
        int count = 0;
        // The box starts inside out, so the first differing pixel sets all four sides. It stays
        // that way when the frames are equal, so read it only if count is above zero.
        int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    };
    // Both frames must have the same size, as the loop takes its limits from the first one alone.
    static Difference Compare(const Engine::Texture2D& a, const Engine::Texture2D& b)
    {
        Difference d;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                if (a.GetPixel(x, y) == b.GetPixel(x, y)) continue;
                ++d.count;
                // The far corner is inclusive: a single difference at (12, 7) gives the box 12,7 -
                // 12,7.
                d.x0 = std::min(d.x0, x), d.y0 = std::min(d.y0, y), d.x1 = std::max(d.x1, x), d.y1 = std::max(d.y1, y);
            }
        return d;
    }

    // The largest difference of one channel between two frames.
    static int LargestDifference(const Engine::Texture2D& a, const Engine::Texture2D& b)
    {
        int largest = 0;
        // Goes by raw data and not by pixel, so the two frames must agree in format as well as in
        // size.
        for (std::size_t i = 0; i < a.data().size(); ++i)
            largest = std::max(largest, std::abs(a.data()[i] - b.data()[i]));
        return largest;
    }

    Engine::Image* picture = nullptr;
    Engine::Text* ticker = nullptr;
    Engine::Text* caption = nullptr;
    GameObject* badge = nullptr;
    GameObject* popup = nullptr;
    Engine::InputField* field = nullptr;
};

TEST_F(DamageTest, PartialFramesEqualWholeOnes)
{
    struct Step {
        const char* what;
        std::function<void()> change;
        // Passed to one render only. The default has nothing pressed, so a step with an empty
        // change can still take back the look of the step before it.
        Engine::Sdl::PointerLook look{};
        // The step must be painted in part: a whole repaint would hide a missed damage.
        bool partial = false;
    };
    // The changes add up: each step starts from the stage the earlier ones left. Moving or
    // removing an entry alters what the later ones test; the badge, for one, can move only after
    // it was shown again.
    const std::vector<Step> steps{
        {"ticker runs", [&] { ticker->gameObject()->rect().anchoredPosition.x -= 37.3f; }},
        {"ticker runs again", [&] { ticker->gameObject()->rect().anchoredPosition.x -= 11.7f; }},
        {"picture fades", [&] { picture->color.a = 0.35f; }},
        {"picture changes", [&] { picture->sprite = "Image/stage_building"; }},
        {"caption grows", [&] { caption->SetText("第12天  晴  开学第一周"); }},
        {"caption shrinks", [&] { caption->SetText("第2天"); }},
        {"badge hides", [&] { badge->SetActive(false); }},
        {"badge shows elsewhere",
         [&] {
             badge->SetActive(true);
             // Puts the left edge at 540 - 410.4 - 60 = 69.6 units, or 34.8 pixels at half scale,
             // so the badge's edges fall between pixels.
             badge->rect().anchoredPosition = {-410.4f, 820.6f};
         }},
        {"ticker recolours",
         [&] {
             ticker->color = {1.0f, 0.8f, 0.2f, 1.0f};
         },
         {},
         true},
        {"badge moves",
         [&] {
             // The old box ends at x = -350.4 and the new one begins at -310. They do not touch,
             // so both places have to be repainted.
             badge->rect().anchoredPosition = {-250.0f, 760.0f};
         },
         {},
         true},
        {"badge shrinks",
         [&] {
             // The damage is the old 120x120 box and not the new small one, or a rim of the former
             // badge would remain.
             badge->SetRectSize({50, 40});
         },
         {},
         true},
        {"field focused", [&] { field->Focus(); }},
        {"field composes past its box", [&] { field->composition = "yucai zhongxue"; }},
        {"field takes the text",
         [&] {
             // The composed text ran past the field, so this step must also clear pixels outside
             // the field's own box.
             field->composition.clear();
             field->Insert("育才中学");
         }},
        {"caret moves", [&] { field->MoveCaret(Engine::InputField::CaretMove::Home); }},
        {"field left", [&] { field->EndEdit(); }},
        {"popup pressed", [] {}, {popup, 0}},
        {"popup released", [] {}},
        {"nothing", [] {}},
        {"popup moves", [&] { popup->rect().anchoredPosition.y += 53.5f; }},
        {"popup closes", [&] { popup->SetActive(false); }},
        // The repainted rectangle's edge then runs through the caption's first glyph.
        {"badge over half a glyph",
         [&] {
             // The strip spans x from -359 to -351, and the caption's box begins at -360. At half
             // scale that is four pixels of a glyph about fifteen wide, and half opacity lets the
             // glyph show through.
             badge->SetRectSize({8, 40});
             badge->rect().anchoredPosition = {-355.0f, 700.0f};
             badge->GetComponent<Engine::Image>()->color.a = 0.5f;
         }},
        {"badge fades over half a glyph", [&] { badge->GetComponent<Engine::Image>()->color.a = 0.3f; }, {}, true},
    };
    // One output the design fits exactly and one at an odd scale with letterbox bars.
    bool first = true;
    // The first size has the scale 0.5 both ways. The second fits by width, 433 / 1080 = 0.401, so
    // the picture is about 770 pixels high and leaves bars of some 15 pixels above and below.
    for (const auto& [w, h] : {std::pair{540, 960}, std::pair{433, 801}}) {
        // False only the first time round, when the fixture's stage is still untouched. Later the
        // stage is rebuilt, and the changes act on the new nodes because they read the fixture's
        // members when they are called.
        if (!std::exchange(first, false)) {
            TearDown();
            SetUp();
        }
        Engine::Sdl::Offscreen partial(w, h), whole(w, h), bySdl(w, h);
        // Both draw the same way; one is painted whole each time. The third leaves every
        // picture to the renderer, whose look the pictures drawn onto the surface keep.
        partial.scene().SetRetained(true);
        whole.scene().SetRetained(true);
        bySdl.scene().SetRetained(true);
        bySdl.scene().SetOutput(nullptr);
        // Gives this target a frame to build on. The other two need none, since they are
        // invalidated before each render.
        partial.Render();
        for (const Step& step : steps) {
            step.change();
            partial.Render(step.look);
            // The quarter is 129600 pixels at 540x960, while the moved badge needs about two boxes
            // of 60x60, or 7200. An area of zero would mean that the step tested nothing.
            if (step.partial) {
                long area = 0;
                for (const SDL_Rect& r : partial.scene().painted()) area += static_cast<long>(r.w) * r.h;
                EXPECT_GT(area, 0) << step.what << " at " << w << "x" << h << " painted nothing";
                EXPECT_LT(area, static_cast<long>(w) * h / 4)
                    << step.what << " at " << w << "x" << h << " painted the whole frame";
            }
            whole.scene().Invalidate();
            whole.Render(step.look);
            // Both targets draw in the same way, so not even a rounding difference is allowed: any
            // differing pixel is one the partial frame failed to repaint or painted differently.
            const Difference d = Compare(partial.Pixels(), whole.Pixels());
            EXPECT_EQ(d.count, 0) << step.what << " at " << w << "x" << h << ": differs in " << d.x0 << "," << d.y0
                                  << " - " << d.x1 << "," << d.y1;
            bySdl.scene().Invalidate();
            bySdl.Render(step.look);
            // The two ways of drawing may differ by one level in a channel, and no more.
            EXPECT_LE(LargestDifference(whole.Pixels(), bySdl.Pixels()), 1) << step.what << " at " << w << "x" << h;
        }
    }
}

TEST_F(DamageTest, FramesPaintOnlyWhatShowsOfTheChange)
{
    Engine::Sdl::Offscreen target(540, 960);
    target.scene().SetRetained(true);
    target.Render();
    ticker->gameObject()->rect().anchoredPosition.x -= 20.0f;
    target.Render();
    const auto& painted = target.scene().painted();
    // The label is far wider than the band, yet its old and new places, cut to the band, make one
    // rectangle.
    ASSERT_EQ(painted.size(), 1u);
    // The band is 520x22 pixels at (10, 19); a few pixels more for the edges.
    EXPECT_GE(painted[0].x, 7);
    // These limits leave three pixels on each side: 16 to 44 around rows 19 to 41, and 7 to 533
    // around columns 10 to 530.
    EXPECT_GE(painted[0].y, 16);
    EXPECT_LE(painted[0].x + painted[0].w, 533);
    EXPECT_LE(painted[0].y + painted[0].h, 44);

    // The picture shows around the popup, not under its opaque panel.
    picture->color.a = 0.3f;
    target.Render();
    ASSERT_FALSE(target.scene().painted().empty());
    // The popup sits 300 units below the centre, at (540, 1260) from the top left, halved here.
    const SDL_Point centre{270, 630}; // the popup's middle
    int area = 0;
    for (const SDL_Rect& r : target.scene().painted()) {
        EXPECT_FALSE(SDL_PointInRect(&centre, &r));
        area += r.w * r.h;
    }
    // The picture is 450x600 pixels and the panel 320x210, wholly inside it. Taking off only
    // 300x190 allows ten pixels along each panel edge to be repainted, for a limit of 213000.
    EXPECT_LT(area, 450 * 600 - 300 * 190) << "the picture's box less most of the panel";

    target.scene().Invalidate();
    target.Render();
    ASSERT_EQ(target.scene().painted().size(), 1u);
    EXPECT_EQ(target.scene().painted()[0].w, 540) << "a lost window is painted whole";
    target.Render();
    EXPECT_TRUE(target.scene().painted().empty()) << "an unchanged frame paints nothing";
}

// A change above part of a label repaints the label's glyphs beneath it, though most of its text
// lies outside the repainted rectangle.
TEST_F(DamageTest, ALabelUnderAChangeIsDrawnAgainBeneathIt)
{
    Engine::Sdl::Offscreen target(540, 960);
    target.scene().SetRetained(true);
    // The badge's own image, not the stage's node called Veil.
    auto* veil = badge->GetComponent<Engine::Image>();
    badge->SetRectSize({40, 40});
    badge->rect().anchoredPosition = {-330.0f, 690.0f}; // over the caption's first character
    veil->color.a = 0.5f;
    target.Render();
    // Only the opacity changes, so the damage is the badge's box of 20x20 pixels, while the
    // caption's box is 60 wide.
    veil->color.a = 0.3f;
    target.Render();
    ASSERT_EQ(target.scene().painted().size(), 1u);
    EXPECT_LT(target.scene().painted()[0].w, 40) << "only the badge is repainted";
    // A copy, because the target renders again before the two frames are compared.
    const Engine::Texture2D shown = target.Pixels();
    caption->SetText("");
    target.scene().Invalidate();
    target.Render();
    const Difference d = Compare(shown, target.Pixels());
    EXPECT_GT(d.count, 20) << "the caption's glyphs under the badge";
}

// A renderer keeps what it learned of each node's components: a node that gains one, or a node
// made where a destroyed one was, is drawn as a renderer seeing it for the first time draws it.
TEST_F(DamageTest, ANodeWhoseComponentsChangeIsDrawnAsNew)
{
    // The fixture keeps no pointer to the stage, and the steps below need it as a parent for new
    // nodes.
    GameObject* stage = badge->parent();
    const std::vector<std::pair<const char*, std::function<void()>>> steps{
        {"badge gains a label",
         [&] {
             auto* label = badge->AddComponent<Engine::Text>();
             label->fontSize = 40;
             label->SetText("新");
         }},
        {"badge becomes a disabled button", [&] { badge->AddComponent<Engine::Button>()->interactable = false; }},
        {"picture's image disabled", [&] { picture->SetEnabled(false); }},
        {"caption destroyed, a fill made in its place",
         [&] {
             // Destroyed at once, with no frame in between, so each target goes straight from the
             // old node to the new one, which may even get the freed address. The pointer is
             // cleared until a later step makes a new caption.
             GameObject::DestroyImmediate(caption->gameObject());
             caption = nullptr;
             SdlTest::ImageNode("Fill", stage, {120, 60}, {-300, 700}, {0.1f, 0.5f, 0.9f, 1.0f});
         }},
        {"fill destroyed, a label made in its place",
         [&] {
             GameObject::DestroyImmediate(stage->FindChild("Fill"));
             caption = Label(stage, "Caption", {120, 60}, {-300, 700}, "第3天");
         }},
        {"popup's body runs past it",
         [&] {
             // 23 full-width characters at size 30 take about 690 units, more than the body's 560
             // and the popup's 640. The next step then has something to clip.
             popup->FindChild("Body")->GetComponent<Engine::Text>()->SetText(
                 "本月账单已到，请查收，逾期未缴将按日加收滞纳金");
         }},
        {"popup becomes a scroll view: its body is clipped to it", [&] { popup->AddComponent<Engine::ScrollRect>(); }},
    };
    // All draw pictures the same way; one is painted whole each time.
    Engine::Sdl::Offscreen partial(540, 960), whole(540, 960);
    partial.scene().SetRetained(true);
    whole.scene().SetRetained(true);
    // Both targets must have seen the stage before the first change; otherwise they would hold no
    // earlier knowledge that could go stale.
    partial.Render();
    whole.Render();
    for (const auto& [what, change] : steps) {
        change();
        partial.Render();
        whole.scene().Invalidate();
        whole.Render();
        // Made anew in every step, so it cannot remember anything about earlier components.
        Engine::Sdl::Offscreen fresh(540, 960);
        fresh.scene().SetRetained(true);
        fresh.Render();
        Difference d = Compare(partial.Pixels(), fresh.Pixels());
        EXPECT_EQ(d.count, 0) << what << ", in part: differs in " << d.x0 << "," << d.y0 << " - " << d.x1 << ","
                              << d.y1;
        // Invalidating repaints all pixels but keeps the same renderer. A difference in both
        // comparisons therefore points to stale knowledge of a node, and one in the partial frame
        // alone to missed damage.
        d = Compare(whole.Pixels(), fresh.Pixels());
        EXPECT_EQ(d.count, 0) << what << ", whole: differs in " << d.x0 << "," << d.y0 << " - " << d.x1 << "," << d.y1;
    }
}

} // namespace
