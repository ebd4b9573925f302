#pragma once
// The frame clock. The application advances it once per frame; tests step it by hand.
#include <cstdint>

namespace Engine {

class Time {
public:
    // Scaled seconds of the current frame and since start-up.
    static float deltaTime();
    static double time();
    // The same without the time scale.
    static float unscaledDeltaTime();
    static double unscaledTime();
    // Frames begun since start-up (0 before the first frame).
    static std::int64_t frameCount();
    // Factor from real to game time; negative values are taken as 0.
    static float timeScale();
    static void SetTimeScale(float scale);
    // True while a frame is being processed.
    static bool inFrame();

    // Begins a frame of realSeconds (negative taken as 0); called by the application loop only.
    static void BeginFrame(float realSeconds);
    static void EndFrame();
    // Back to the start-up state (tests).
    static void Reset();
};

} // namespace Engine
