#pragma once
// How the UI root scales to the screen: at constant pixel size, or from a reference resolution,
// matching the screen's width (0), its height (1) or a blend between them.
#include "Engine/Component.h"
#include "Engine/Vector.h"

namespace Engine {

class FieldList;

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    Vector2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;

    // UI units to pixels on a screen of this size.
    float ScaleFactor(Vector2 screenPixels) const;

    static void Declare(FieldList& fields);
};

} // namespace Engine
