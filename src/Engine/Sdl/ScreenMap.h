#pragma once
// Maps the design area onto a window of pixels: scaled by the root's scaler, but never past the
// largest scale at which the whole design fits, centred, and letterboxed on the sides left over.
#include "Engine/Sdl/SceneLayout.h"

namespace Engine::Sdl {

struct PixelRect {
    float x, y, w, h; // top-left origin, y down
};

class ScreenMap {
public:
    ScreenMap() = default;
    // scale <= 0: the largest scale at which the whole design fits; above it, that scale.
    ScreenMap(Vector2 design, float pixelsW, float pixelsH, float scale);

    float scale() const { return k_; }
    Vector2 design() const { return design_; }
    PixelRect ToPixels(const Box& b) const;
    // A pixel position (window coordinates) in design units.
    Vector2 ToDesign(float px, float py) const;
    // The design area on the window.
    PixelRect Area() const { return ToPixels({-design_.x / 2.0f, -design_.y / 2.0f, design_.x, design_.y}); }

private:
    Vector2 design_{1080.0f, 1920.0f};
    float k_ = 1.0f;
    float ox_ = 0.0f;
    float oy_ = 0.0f;
};

} // namespace Engine::Sdl
