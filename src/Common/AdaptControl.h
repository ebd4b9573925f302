#pragma once
// Fits the UI design onto the screen: the root's scaler scales with the screen size from the
// design's reference resolution, matching the width on screens as narrow as the design or
// narrower and the height on wider ones, so that the whole design area stays on screen. The
// fit is made at creation and again whenever the screen (the window) changes size.
#include "Engine/Component.h"

namespace Engine {
class CanvasScaler;
class FieldList;
} // namespace Engine

class AdaptControl : public Engine::Component {
public:
    float Width = 0.0f;
    float Height = 0.0f;
    Engine::CanvasScaler* Scaler = nullptr;

    // Configures Scaler for a screen of w x h pixels.
    void Adapt(int w, int h);

    static void Declare(Engine::FieldList& fields);

protected:
    void Awake() override;
    void Update() override;

private:
    int _screen_w = 0;
    int _screen_h = 0;
};
