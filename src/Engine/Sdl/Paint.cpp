/*
 * Turns float colours into SDL's byte colours and draws filled and bordered rectangles with them.
 * DrawBox tints a style's fill and border and hands them to FillRect and DrawBorder; both set the
 * renderer's colour and blend mode through SetColor before drawing, so neither relies on state
 * left by earlier drawing. Only fills consult an OpaqueCovers.
 */
#include "Engine/Sdl/Paint.h"

#include <algorithm>

#include "Engine/SafeMath.h"
#include "Engine/Sdl/OpaqueCovers.h"

namespace Engine::Sdl {
namespace {

Uint8 Channel(float v) { return static_cast<Uint8>(Velmora::Base::ToInt32(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f)); }

} // namespace

SDL_Color ToSdl(const Color& c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

void SetColor(SDL_Renderer* renderer, const Color& c)
{
    const SDL_Color s = ToSdl(c);
    SDL_SetRenderDrawColor(renderer, s.r, s.g, s.b, s.a);
    // Opaque fills skip blending: in the software renderer that is several times faster.
    SDL_SetRenderDrawBlendMode(renderer, s.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void FillRect(SDL_Renderer* renderer, const PixelRect& r, const Color& c, OpaqueCovers* above)
{
    if (c.a <= 0.0f) return;
    SetColor(renderer, c);
    // A translucent fill blends with what it covers, so it is drawn whole.
    if (const auto* shown = above && ToSdl(c).a == 255 ? above->Shown(r) : nullptr) {
        // An empty list means the fill is wholly hidden, so nothing is drawn; a null one falls
        // through to the whole fill.
        if (!shown->empty()) SDL_RenderFillRects(renderer, shown->data(), static_cast<int>(shown->size()));
        return;
    }
    const SDL_FRect f{r.x, r.y, r.w, r.h};
    SDL_RenderFillRectF(renderer, &f);
}

void DrawBorder(SDL_Renderer* renderer, const PixelRect& r, const Color& c, float width)
{
    if (width <= 0.0f || c.a <= 0.0f) return;
    // Half the shorter side is the limit, so the side strips never get a negative height: width 8
    // on a 10 pixel wide box becomes 5.
    width = std::min({width, r.w / 2.0f, r.h / 2.0f});
    SetColor(renderer, c);
    // The left and right strips leave out the top and bottom ones, so a translucent border does
    // not blend twice in its corners.
    const SDL_FRect sides[4] = {{r.x, r.y, r.w, width},
                                {r.x, r.y + r.h - width, r.w, width},
                                {r.x, r.y + width, width, r.h - 2 * width},
                                {r.x + r.w - width, r.y + width, width, r.h - 2 * width}};
    SDL_RenderFillRectsF(renderer, sides, 4);
}

void DrawBox(SDL_Renderer* renderer, const PixelRect& r, const BoxStyle& style, const Color& tint, float scale,
             OpaqueCovers* above)
{
    FillRect(renderer, r, Multiply(style.fill, tint), above);
    // A thin border stays visible on a small screen: width 2 at scale 0.25 would be 0.5 and
    // becomes 1.
    if (style.borderWidth > 0.0f)
        DrawBorder(renderer, r, Multiply(style.border, tint), std::max(1.0f, style.borderWidth * scale));
}

} // namespace Engine::Sdl
