/*
 * Cuts a rectangle into full-width strips above and below the hole and side pieces as high as the
 * cut, so the parts cannot overlap.
 */
#include "Engine/Sdl/Subtract.h"

namespace Engine::Sdl {

void Subtract(const SDL_Rect& r, const SDL_Rect& hole, std::vector<SDL_Rect>& out)
{
    SDL_Rect cut{};
    if (!SDL_IntersectRect(&r, &hole, &cut)) {
        out.push_back(r);
        return;
    }
    // For r {0, 0, 10, 10} and hole {2, 3, 4, 5}: 10x3 above, 10x2 below, 2x5 left, 4x5 right.
    const int top = cut.y - r.y, bottom = r.y + r.h - (cut.y + cut.h);
    if (top > 0) out.push_back({r.x, r.y, r.w, top});
    if (bottom > 0) out.push_back({r.x, cut.y + cut.h, r.w, bottom});
    if (cut.x > r.x) out.push_back({r.x, cut.y, cut.x - r.x, cut.h});
    if (r.x + r.w > cut.x + cut.w) out.push_back({cut.x + cut.w, cut.y, r.x + r.w - (cut.x + cut.w), cut.h});
}

void Subtract(std::vector<SDL_Rect>& rects, const SDL_Rect& hole, std::vector<SDL_Rect>& spare)
{
    if (hole.w <= 0 || hole.h <= 0) return;
    spare.clear();
    for (const SDL_Rect& r : rects) Subtract(r, hole, spare);
    rects.swap(spare);
}

} // namespace Engine::Sdl
