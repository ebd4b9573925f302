#pragma once
// Pictures drawn straight onto the surface a software renderer draws on, with SDL's pixels:
// translucent ones through a blend of our own (SDL's per-pixel loop took most of a fading
// slideshow frame), the rest through SDL's blitter, as the renderer would.
#include <cstdint>

#include <SDL.h>

namespace Engine::Sdl {

// Blends n pixels of src into dst at alpha (0-254) as SDL's blit of an opaque 32-bit picture
// at that alpha mod does on x86: each colour channel (d * (256 - alpha) + s * alpha) >> 8; the
// top byte stays, but becomes alphaMask's (the output's alpha mask) at alpha 128.
void BlendPixels(const std::uint32_t* src, std::uint32_t* dst, int n, unsigned alpha, std::uint32_t alphaMask);

// Whether BlendPixels draws picture onto out as SDL_BlitSurface would at an alpha mod below
// 255: a picture without alpha or colour key, of 32 bits whose colours fill the low 24, onto a
// surface of 32 bits with the same colour masks.
bool Blends(const SDL_Surface& picture, const SDL_Surface& out);

// Draws picture (of the size of at, else scaled to it) at at onto out, the surface renderer
// draws on, within the renderer's clip, tinted by colour as SDL_RenderCopy would; what the
// renderer has queued is drawn first.
void DrawPicture(SDL_Renderer* renderer, SDL_Surface* out, SDL_Surface* picture, const SDL_Rect& at, SDL_Color colour);

} // namespace Engine::Sdl
