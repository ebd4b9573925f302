#pragma once
// PNG and JPEG encoding and decoding of in-memory pictures through SDL_image, installed as the
// engine's image encoder and decoder; and the conversion between pictures and SDL surfaces.
#include <cstdint>
#include <vector>

#include "Engine/ImageEncoder.h"
#include "Engine/MemorySprite.h"

struct SDL_Surface;

namespace Engine::Sdl {

class SdlImageEncoder : public IImageEncoder {
public:
    std::vector<std::uint8_t> EncodePng(const Texture2D& image) override;
    std::vector<std::uint8_t> EncodeJpg(const Texture2D& image, int quality) override;
};

// Only PNG and JPEG; the size is read from the header first, so a huge picture is refused
// before any pixel memory is taken.
class SdlImageDecoder : public IImageDecoder {
public:
    std::optional<Texture2D> Decode(std::string_view bytes, int maxSide) override;
};

// An RGBA copy of a surface's pixels.
Texture2D FromSurface(SDL_Surface* surface);

} // namespace Engine::Sdl
