#pragma once
// PNG and JPEG encoding of in-memory pictures through SDL_image, installed as the engine's
// image encoder; and the conversion between pictures and SDL surfaces.
#include <cstdint>
#include <vector>

#include "Engine/ImageEncoder.h"

struct SDL_Surface;

namespace Engine::Sdl {

class SdlImageEncoder : public IImageEncoder {
public:
    std::vector<std::uint8_t> EncodePng(const Texture2D& image) override;
    std::vector<std::uint8_t> EncodeJpg(const Texture2D& image, int quality) override;
};

// An RGBA copy of a surface's pixels.
Texture2D FromSurface(SDL_Surface* surface);

} // namespace Engine::Sdl
