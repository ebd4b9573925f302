/*
 * Computes how many screen pixels one design unit takes, by blending the width and height ratios.
 */
#include "Engine/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "Engine/ComponentType.h"

namespace Engine {

float CanvasScaler::ScaleFactor(Vector2 screenPixels) const
{
    // The logarithms below need positive ratios, so an unset reference or an empty screen gives 1
    // instead of infinity or NaN.
    if (uiScaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f ||
        screenPixels.x <= 0.0f || screenPixels.y <= 0.0f)
        return 1.0f;
    // Blending in log space keeps a half-way match fair to both sides.
    const float byWidth = std::log2(screenPixels.x / referenceResolution.x);
    const float byHeight = std::log2(screenPixels.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // For a 1000 x 500 reference on a 2000 x 2000 screen the logarithms are 1 and 2: match 0 gives
    // 2, match 1 gives 4 and 0.5 gives about 2.83.
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

void CanvasScaler::Declare(FieldList& f)
{
    f.Add("uiScaleMode", &CanvasScaler::uiScaleMode);
    f.Add("referenceResolution", &CanvasScaler::referenceResolution);
    f.Add("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

} // namespace Engine
