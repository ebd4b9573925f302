#pragma once
// Small drawing helpers over SDL's renderer: colours, filled and bordered boxes.
#include <SDL.h>

#include "Engine/Color.h"
#include "Engine/Sdl/ScreenMap.h"
#include "Engine/Sdl/Theme.h"

namespace Engine::Sdl {

SDL_Color ToSdl(const Color& c);
Color Multiply(const Color& a, const Color& b);
void SetColor(SDL_Renderer* renderer, const Color& c);
void FillRect(SDL_Renderer* renderer, const PixelRect& r, const Color& c);
// The style's fill tinted by tint, and its border (scaled to the screen) inside the rectangle.
void DrawBox(SDL_Renderer* renderer, const PixelRect& r, const BoxStyle& style, const Color& tint, float scale);
void DrawBorder(SDL_Renderer* renderer, const PixelRect& r, const Color& c, float width);

} // namespace Engine::Sdl
