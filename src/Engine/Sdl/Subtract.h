#pragma once
// Taking one pixel rectangle out of others: what of a drawing still shows once the opaque fills
// drawn over it are taken away.
#include <vector>

#include <SDL_rect.h>

namespace Engine::Sdl {

// Appends the parts of r outside hole to out: up to four rectangles that do not overlap.
void Subtract(const SDL_Rect& r, const SDL_Rect& hole, std::vector<SDL_Rect>& out);
// Takes hole out of every rectangle of rects; spare is room to work in and is left in any state.
void Subtract(std::vector<SDL_Rect>& rects, const SDL_Rect& hole, std::vector<SDL_Rect>& spare);

} // namespace Engine::Sdl
