/*
 * Keeps a canvas scaler fitted to the screen. Adapt remembers the size it worked with and Update
 * compares it with the current one, so the scaler is rewritten only after a change.
 */
#include "Common/AdaptControl.h"

#include "Engine/CanvasScaler.h"
#include "Engine/ComponentType.h"
#include "Engine/Screen.h"

void AdaptControl::Awake() { Adapt(Engine::Screen::width(), Engine::Screen::height()); }

void AdaptControl::Update()
{
    if (Engine::Screen::width() != _screen_w || Engine::Screen::height() != _screen_h)
        Adapt(Engine::Screen::width(), Engine::Screen::height());
}

void AdaptControl::Adapt(int w, int h)
{
    // Stored before the Scaler check, so that a missing scaler does not make Update call Adapt on
    // every frame.
    _screen_w = w;
    _screen_h = h;
    if (!Scaler) return;
    Scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    Scaler->referenceResolution = {Width, Height};
    const float screen = static_cast<float>(w) / static_cast<float>(h);
    const float design = Width / Height;
    // A 1920 x 1080 design (1.78) on a 2400 x 1080 screen (2.22) matches the height; a 4:3 screen
    // (1.33) matches the width.
    Scaler->matchWidthOrHeight = screen > design ? 1.0f : 0.0f;
}

void AdaptControl::Declare(Engine::FieldList& f)
{
    f.Add("Width", &AdaptControl::Width);
    f.Add("Height", &AdaptControl::Height);
    f.Add("Scaler", &AdaptControl::Scaler);
}
