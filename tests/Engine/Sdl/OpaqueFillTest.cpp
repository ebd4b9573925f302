#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>

#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/ScrollRect.h"
#include "Engine/Sdl/ImageCodec.h"
#include "Engine/Sdl/Offscreen.h"
#include "Engine/Sdl/Paint.h"
#include "SdlTestSupport.h"

namespace {

using Engine::GameObject;
using Engine::Sdl::PixelRect;

// Opaque boxes overlapping at fractional places, a translucent veil and haze, a bordered panel
// with a badge over its edge, a scroll view whose child reaches past it, and a box under a pixel.
class OpaqueFillTest : public SdlTest::World {
protected:
    void SetUp() override
    {
        World::SetUp();
        GameObject* stage = GameObject::Create("Stage");
        stage->SetRectSize({1080, 1920});
        SdlTest::ImageNode("Back", stage, {900, 1400}, {13.3f, 21.7f}, {0.3f, 0.5f, 0.7f, 1});
        left = SdlTest::ImageNode("Left", stage, {500, 600}, {-250.6f, 300.2f}, {0.8f, 0.3f, 0.2f, 1});
        veil = SdlTest::ImageNode("Veil", stage, {600, 500}, {-100.4f, 150.9f}, {0, 0, 0, 0.4f})
                   ->GetComponent<Engine::Image>();
        panel = SdlTest::ImageNode("Panel", stage, {520, 480}, {120.7f, -80.3f}, {1, 1, 1, 1});
        panel->GetComponent<Engine::Image>()->sprite = "Theme/panel";
        badge = SdlTest::ImageNode("Badge", stage, {90.5f, 70.3f}, {-140.1f, 150.2f},
                                   {0.2f, 0.7f, 0.3f, 1}); // over the border
        SdlTest::ImageNode("Tile", stage, {150, 150}, {-200.2f, 200.6f}, {0.9f, 0.8f, 0.1f, 1});
        GameObject* view = SdlTest::ImageNode("View", stage, {400, 300}, {0.5f, -600.5f}, {0.9f, 0.9f, 0.6f, 1});
        view->AddComponent<Engine::ScrollRect>();
        SdlTest::ImageNode("Inside", view, {600, 120}, {150.3f, 80.4f}, {0.1f, 0.6f, 0.3f, 1});
        SdlTest::ImageNode("Glass", view, {200, 200}, {-100.2f, -50.7f}, {1, 1, 1, 0.5f});
        SdlTest::ImageNode("Dot", stage, {0.6f, 0.6f}, {300.2f, 400.7f}, {1, 0, 0, 1});
        SdlTest::ImageNode("Haze", stage, {300, 1000}, {350.5f, 0.3f}, {0.2f, 0.2f, 0.9f, 0.3f});
    }

    // Whole pixels touched by r.
    static SDL_Rect Touched(const PixelRect& r)
    {
        const int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
        return {x0, y0, static_cast<int>(std::ceil(r.x + r.w)) - x0, static_cast<int>(std::ceil(r.y + r.h)) - y0};
    }

    // The target's last frame as painting every fill whole, in order, shows it.
    static Engine::Texture2D PaintedWhole(Engine::Sdl::Offscreen& target)
    {
        const Engine::Sdl::SceneRenderer& scene = target.scene();
        const Engine::Sdl::ScreenMap& map = scene.map();
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, target.width(), target.height(), 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        const SDL_Rect area = Touched(map.Area());
        SDL_RenderSetClipRect(renderer, &area);
        Engine::Sdl::FillRect(renderer, map.Area(), scene.theme().background);
        for (const Engine::Sdl::NodeBox& box : scene.layout().boxes()) {
            const auto* image = box.node->GetComponent<Engine::Image>();
            if (!image) continue;
            SDL_Rect clip = area;
            if (box.clip) {
                const SDL_Rect own = Touched(map.ToPixels(*box.clip));
                if (!SDL_IntersectRect(&own, &area, &clip)) continue;
            }
            SDL_RenderSetClipRect(renderer, &clip);
            const PixelRect px = map.ToPixels(box.rect);
            if (const auto* style = scene.theme().StyleOf(image->sprite))
                Engine::Sdl::DrawBox(renderer, px, *style, image->color, map.scale() * box.scale.x);
            else Engine::Sdl::FillRect(renderer, px, image->color);
        }
        SDL_RenderPresent(renderer);
        Engine::Texture2D pixels = Engine::Sdl::FromSurface(surface);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        return pixels;
    }

    // How many pixels of area differ between two frames, and the first of them.
    static std::pair<int, std::string> Differences(const Engine::Texture2D& a, const Engine::Texture2D& b,
                                                   const SDL_Rect& area)
    {
        int count = 0;
        std::string first;
        for (int y = area.y; y < area.y + area.h; ++y)
            for (int x = area.x; x < area.x + area.w; ++x) {
                if (a.GetPixel(x, y) == b.GetPixel(x, y)) continue;
                if (count++ == 0) first = std::to_string(x) + "," + std::to_string(y);
            }
        return {count, first};
    }

    GameObject* left = nullptr;
    Engine::Image* veil = nullptr;
    GameObject* panel = nullptr;
    GameObject* badge = nullptr;
};

// Fills that paint only what the opaque fills above them leave show the frame that painting
// every fill whole shows, in whole frames and in repainted parts of a kept one.
TEST_F(OpaqueFillTest, FramesShowWhatWholeFillsShow)
{
    const std::vector<std::pair<const char*, std::function<void()>>> steps{
        {"first frame", [] {}},
        {"a box moves under others",
         [&] {
             left->rect().anchoredPosition = {-243.3f, 295.6f};
         }},
        {"the badge leaves the border",
         [&] {
             badge->rect().anchoredPosition = {-60.4f, 60.8f};
         }},
        {"the veil fades", [&] { veil->color.a = 0.2f; }},
        {"the panel hides", [&] { panel->SetActive(false); }},
    };
    bool first = true;
    // The design fits one output exactly; the other has an odd scale and letterbox bars.
    for (const auto& [w, h] : {std::pair{540, 960}, std::pair{433, 801}}) {
        if (!std::exchange(first, false)) {
            TearDown();
            SetUp();
        }
        Engine::Sdl::Offscreen whole(w, h), kept(w, h);
        kept.scene().SetRetained(true);
        for (const auto& step : steps) {
            const auto& [what, change] = step;
            change();
            whole.Render();
            kept.Render();
            const Engine::Texture2D expected = PaintedWhole(whole);
            // The background's pixels (the software renderer cuts its corner and size short).
            const PixelRect a = whole.scene().map().Area();
            const SDL_Rect area{static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(a.w),
                                static_cast<int>(a.h)};
            const auto [count, at] = Differences(whole.Pixels(), expected, area);
            EXPECT_EQ(count, 0) << what << " at " << w << "x" << h << ": first at " << at;
            const auto [keptCount, keptAt] = Differences(kept.Pixels(), expected, area);
            EXPECT_EQ(keptCount, 0) << what << " at " << w << "x" << h << ", repainted in part: first at " << keptAt;
            if (&step == &steps.front())
                whole.SavePng(
                    (std::filesystem::temp_directory_path() / ("velmora_opaque_fills_" + std::to_string(w) + ".png"))
                        .string());
        }
    }
}

} // namespace
