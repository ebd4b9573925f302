#include "Engine/Sdl/ScreenMap.h"

#include <algorithm>

namespace Engine::Sdl {

ScreenMap::ScreenMap(Vector2 design, float pixelsW, float pixelsH, float scale) : design_(design)
{
    const float fit = design.x > 0.0f && design.y > 0.0f ? std::min(pixelsW / design.x, pixelsH / design.y) : 1.0f;
    // The scaler may shrink the design further but never enlarge it past the window: the whole
    // design stays visible at any size and aspect, with bars on the sides left over.
    k_ = scale > 0.0f ? std::min(scale, fit) : fit;
    if (k_ <= 0.0f) k_ = 1.0f;
    ox_ = (pixelsW - design.x * k_) / 2.0f;
    oy_ = (pixelsH - design.y * k_) / 2.0f;
}

PixelRect ScreenMap::ToPixels(const Box& b) const
{
    return {ox_ + (design_.x / 2.0f + b.x) * k_, oy_ + (design_.y / 2.0f - (b.y + b.h)) * k_, b.w * k_, b.h * k_};
}

Vector2 ScreenMap::ToDesign(float px, float py) const
{
    return {(px - ox_) / k_ - design_.x / 2.0f, design_.y / 2.0f - (py - oy_) / k_};
}

} // namespace Engine::Sdl
