#pragma once
// Small drawing helpers over SDL's renderer: colours, filled and bordered boxes.
#include <SDL.h>

#include "Engine/Color.h"
#include "Engine/Sdl/ScreenMap.h"
#include "Engine/Sdl/Theme.h"

namespace Engine::Sdl {

class OpaqueCovers;

SDL_Color ToSdl(const Color& c);
Color Multiply(const Color& a, const Color& b);
void SetColor(SDL_Renderer* renderer, const Color& c);
// An opaque fill paints only what the covers above it leave of it, when there are any.
void FillRect(SDL_Renderer* renderer, const PixelRect& r, const Color& c, OpaqueCovers* above = nullptr);
// The style's fill tinted by tint (as FillRect), and its border (scaled to the screen, always
// whole) inside the rectangle.
void DrawBox(SDL_Renderer* renderer, const PixelRect& r, const BoxStyle& style, const Color& tint, float scale,
             OpaqueCovers* above = nullptr);
void DrawBorder(SDL_Renderer* renderer, const PixelRect& r, const Color& c, float width);

} // namespace Engine::Sdl
