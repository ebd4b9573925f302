#pragma once
// What one frame is drawn from, in a form two frames can be compared by: one value for the
// whole frame and, per node in drawing order, a digest of what it draws and the pixels it may
// touch. From two of them follows the part of the output that must be painted again.
#include <cstdint>
#include <optional>
#include <vector>

#include <SDL_rect.h>

namespace Engine::Sdl {

struct NodeDraw {
    std::uint64_t digest = 0; // the node itself and everything it draws
    SDL_Rect extent{};        // the output pixels it may touch
    SDL_Rect cover{};         // the output pixels it paints over with an opaque fill
};

struct FrameState {
    std::uint64_t wide = 0; // the output, the scale, the option list
    std::vector<NodeDraw> nodes;

    std::uint64_t Signature() const;
};

// The pixel rectangles that turn a picture of `before` into one of `now` when painted again:
// the old and the new extents of every node drawn differently, less what opaque fills above it
// hide in that frame. Nothing when a frame-wide value or the node sequence changed (the whole
// output then).
std::optional<std::vector<SDL_Rect>> Damage(const FrameState& before, const FrameState& now);

} // namespace Engine::Sdl
