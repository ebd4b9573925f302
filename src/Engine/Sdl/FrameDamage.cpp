#include "Engine/Sdl/FrameDamage.h"

#include "Engine/Sdl/Subtract.h"

namespace Engine::Sdl {
namespace {

bool Overlap(const SDL_Rect& a, const SDL_Rect& b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Adds r to a list of rectangles that do not overlap, merging whatever it meets into one
// bounding rectangle: each pixel is then painted once.
void Add(std::vector<SDL_Rect>& rects, SDL_Rect r)
{
    if (r.w <= 0 || r.h <= 0) return;
    for (std::size_t i = 0; i < rects.size();) {
        if (!Overlap(rects[i], r)) {
            ++i;
            continue;
        }
        SDL_UnionRect(&rects[i], &r, &r);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(i));
        i = 0; // the grown rectangle may now meet one already passed
    }
    rects.push_back(r);
}

// What of node i's extent shows: the fills of the nodes above it hide the rest.
void AddShown(std::vector<SDL_Rect>& rects, const FrameState& frame, std::size_t i)
{
    std::vector<SDL_Rect> shown{frame.nodes[i].extent}, spare;
    for (std::size_t j = i + 1; j < frame.nodes.size() && !shown.empty(); ++j)
        Subtract(shown, frame.nodes[j].cover, spare);
    for (const SDL_Rect& r : shown) Add(rects, r);
}

} // namespace

std::uint64_t FrameState::Signature() const
{
    std::uint64_t h = wide;
    for (const NodeDraw& n : nodes) h = (h ^ n.digest) * 0x100000001b3ull + 0x9e3779b97f4a7c15ull;
    return h;
}

std::optional<std::vector<SDL_Rect>> Damage(const FrameState& before, const FrameState& now)
{
    if (before.wide != now.wide || before.nodes.size() != now.nodes.size()) return std::nullopt;
    std::vector<SDL_Rect> rects;
    for (std::size_t i = 0; i < now.nodes.size(); ++i) {
        if (before.nodes[i].digest == now.nodes[i].digest) continue;
        AddShown(rects, before, i);
        AddShown(rects, now, i);
    }
    return rects;
}

} // namespace Engine::Sdl
