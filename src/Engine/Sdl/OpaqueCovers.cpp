#include "Engine/Sdl/OpaqueCovers.h"

#include <algorithm>

#include <SDL_render.h>

#include "Engine/Sdl/Subtract.h"

namespace Engine::Sdl {
namespace {

bool Software(SDL_Renderer* renderer)
{
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// The pixels the software renderer fills for r: it truncates the corner and the size, and
// fills at least one pixel each way.
SDL_Rect Filled(const PixelRect& r)
{
    return {static_cast<int>(r.x), static_cast<int>(r.y), std::max(static_cast<int>(r.w), 1),
            std::max(static_cast<int>(r.h), 1)};
}

// SDL's software fill writes rows of 16 pixels or more past the cache with streaming stores and
// their ends with plain ones; on a line written both ways that is slow (for a list's narrow
// margins it cost more than the whole fills it spared). Where a piece is too narrow for streaming
// to gain much, it goes in columns under 16 pixels, which SDL writes with plain stores only.
constexpr int Streamed = 16, Narrow = 64;

void AddColumns(const SDL_Rect& r, std::vector<SDL_Rect>& out)
{
    if (r.w < Streamed || r.w >= Narrow) {
        out.push_back(r);
        return;
    }
    const int n = (r.w + Streamed - 2) / (Streamed - 1);
    for (int k = 0; k < n; ++k) {
        const int x0 = r.x + r.w * k / n, x1 = r.x + r.w * (k + 1) / n;
        out.push_back({x0, r.y, x1 - x0, r.h});
    }
}

} // namespace

OpaqueCovers::OpaqueCovers(SDL_Renderer* renderer) : cuts_(Software(renderer)) {}

void OpaqueCovers::Start(const std::vector<NodeDraw>& nodes, const SDL_Rect& area)
{
    covers_.clear();
    above_ = 0;
    if (!cuts_) return;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        SDL_Rect pixels{};
        if (SDL_IntersectRect(&nodes[i].cover, &area, &pixels)) covers_.push_back({i, pixels});
    }
}

void OpaqueCovers::Under(std::size_t node, const SDL_Rect& clip)
{
    const auto at = std::lower_bound(covers_.begin(), covers_.end(), node,
                                     [](const Cover& c, std::size_t n) { return c.node < n; });
    above_ = static_cast<std::size_t>(at - covers_.begin());
    clip_ = clip;
}

const std::vector<SDL_Rect>* OpaqueCovers::Shown(const PixelRect& r)
{
    if (!cuts_) return nullptr;
    shown_.clear();
    const SDL_Rect filled = Filled(r);
    SDL_Rect inside{};
    if (!SDL_IntersectRect(&filled, &clip_, &inside)) return &shown_;
    shown_.push_back(inside);
    for (std::size_t i = above_; i < covers_.size() && !shown_.empty(); ++i)
        if (SDL_HasIntersection(&covers_[i].pixels, &inside)) Subtract(shown_, covers_[i].pixels, spare_);
    spare_.clear();
    for (const SDL_Rect& piece : shown_) AddColumns(piece, spare_);
    shown_.swap(spare_);
    return &shown_;
}

} // namespace Engine::Sdl
