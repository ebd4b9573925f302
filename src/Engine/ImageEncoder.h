#pragma once
// Encoding pictures into file bytes. The presentation backend installs the encoder at start-up;
// without one every encoding gives no bytes, which the callers report as a failure.
#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Texture2D.h"

namespace Engine {

class IImageEncoder {
public:
    virtual ~IImageEncoder() = default;
    // Empty when the picture cannot be encoded.
    virtual std::vector<std::uint8_t> EncodePng(const Texture2D& image) = 0;
    virtual std::vector<std::uint8_t> EncodeJpg(const Texture2D& image, int quality) = 0;
};

class ImageEncoder {
public:
    static std::vector<std::uint8_t> EncodePng(const Texture2D& image);
    static std::vector<std::uint8_t> EncodeJpg(const Texture2D& image, int quality = 75);
    // nullptr removes the encoder. Answers the one it replaces, for a caller that puts it back.
    static std::shared_ptr<IImageEncoder> Install(std::shared_ptr<IImageEncoder> encoder);
};

} // namespace Engine
