/*
 * Forwards each encoding call to one shared encoder slot that Install swaps; an empty slot yields
 * an empty vector.
 */
#include "Engine/ImageEncoder.h"

#include <utility>

namespace Engine {
namespace {

std::shared_ptr<IImageEncoder>& Encoder()
{
    // Built on first use, so Install also works during another file's static initialisation.
    static std::shared_ptr<IImageEncoder> encoder;
    return encoder;
}

} // namespace

std::vector<std::uint8_t> ImageEncoder::EncodePng(const Texture2D& image)
{
    return Encoder() ? Encoder()->EncodePng(image) : std::vector<std::uint8_t>{};
}

std::vector<std::uint8_t> ImageEncoder::EncodeJpg(const Texture2D& image, int quality)
{
    return Encoder() ? Encoder()->EncodeJpg(image, quality) : std::vector<std::uint8_t>{};
}

std::shared_ptr<IImageEncoder> ImageEncoder::Install(std::shared_ptr<IImageEncoder> encoder)
{
    return std::exchange(Encoder(), std::move(encoder));
}

} // namespace Engine
