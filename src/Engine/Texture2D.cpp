/*
 * Stores a picture as one tightly packed byte array, row after row without padding, which GetPixel
 * and SetPixel index by the same formula.
 */
#include "Engine/Texture2D.h"

#include <algorithm>
#include <cstddef>

namespace Engine {

// The buffer size is computed from width_, height_ and format_, so data_ must stay declared after
// them. Widening before multiplying keeps large pictures from overflowing int.
Texture2D::Texture2D(int width, int height, TextureFormat format)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), format_(format),
      data_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * static_cast<std::size_t>(channels()),
            0)
{}

Color32 Texture2D::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    // In an RGB24 picture 10 wide, pixel (2, 1) starts at byte (1 * 10 + 2) * 3 = 36.
    const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * channels();
    return {data_[i], data_[i + 1], data_[i + 2], format_ == TextureFormat::RGBA32 ? data_[i + 3] : std::uint8_t{255}};
}

void Texture2D::SetPixel(int x, int y, Color32 c)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * channels();
    data_[i] = c.r;
    data_[i + 1] = c.g;
    data_[i + 2] = c.b;
    if (format_ == TextureFormat::RGBA32) data_[i + 3] = c.a;
}

} // namespace Engine
