#pragma once
// The frame loop without a window. One frame: the clock advances; the HTTP client delivers its
// completions; components start, then update; delayed calls and
// routines run; end-of-frame work runs; destroyed objects are freed; a requested scene load
// happens. A windowed backend calls Step once per displayed frame between input and drawing.
#include <string_view>

namespace Engine {

class Application {
public:
    // Loads the first scene now (TemplateError when it cannot be built).
    static void Init(std::string_view firstScene);
    // True when the frame ended with a new scene, whose components start on the next frame.
    static bool Step(float seconds);
    // Runs frames of the given length until `frames` have run or a quit was requested
    // (Engine::Quit); answers the number of frames run.
    static int Run(int frames, float seconds);

    static int targetFrameRate();
    static void SetTargetFrameRate(int rate);

    // Destroys every object, forgets every routine, call, template, close guard and registered
    // component class (the engine's own stay), and resets the clock. Tests start from here and
    // register the components they use.
    static void Reset();
};

} // namespace Engine
