#pragma once
// The opaque fills of the nodes that show in one painted rectangle of the output, so that a fill
// below them paints only what they leave: they paint over the rest after it anyway. Only the
// software renderer, which fills whole pixels (it cuts a rectangle's corner and size short), has
// fills whose pixels are known beforehand; on another renderer every fill is drawn whole.
#include <cstddef>
#include <vector>

#include <SDL_rect.h>

#include "Engine/Sdl/FrameDamage.h"
#include "Engine/Sdl/ScreenMap.h"

struct SDL_Renderer;

namespace Engine::Sdl {

class OpaqueCovers {
public:
    explicit OpaqueCovers(SDL_Renderer* renderer);

    // Takes the covers of the frame's nodes that meet area, the rectangle painted next.
    void Start(const std::vector<NodeDraw>& nodes, const SDL_Rect& area);
    // What is drawn next lies under the nodes from `node` on and is clipped to clip.
    void Under(std::size_t node, const SDL_Rect& clip);
    // The pixels of a fill of r that show (inside the clip, less the covers above it), in
    // pieces the software renderer fills fast, or nothing where fills are drawn whole.
    const std::vector<SDL_Rect>* Shown(const PixelRect& r);

private:
    struct Cover {
        std::size_t node = 0;
        SDL_Rect pixels{};
    };

    bool cuts_;
    std::vector<Cover> covers_;
    std::size_t above_ = 0; // the first of covers_ over what is drawn next
    SDL_Rect clip_{};
    std::vector<SDL_Rect> shown_, spare_;
};

} // namespace Engine::Sdl
