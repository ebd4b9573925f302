/*
 * Keeps one process-wide clock with scaled and unscaled time side by side. BeginFrame sets both
 * deltas, adds them to the totals and marks the frame as running until EndFrame; the getters just
 * read that state.
 */
#include "Engine/Time.h"

namespace Engine {
namespace {

struct Clock {
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    std::int64_t frames = 0;
    float scale = 1.0f;
    bool inFrame = false;
};

Clock& TheClock()
{
    static Clock clock;
    return clock;
}

} // namespace

float Time::deltaTime() { return TheClock().delta; }
double Time::time() { return TheClock().time; }
float Time::unscaledDeltaTime() { return TheClock().unscaledDelta; }
double Time::unscaledTime() { return TheClock().unscaledTime; }
std::int64_t Time::frameCount() { return TheClock().frames; }
float Time::timeScale() { return TheClock().scale; }
// A NaN fails the comparison and also becomes 0. The new scale first affects delta at the next
// BeginFrame.
void Time::SetTimeScale(float scale) { TheClock().scale = scale > 0.0f ? scale : 0.0f; }
bool Time::inFrame() { return TheClock().inFrame; }

void Time::BeginFrame(float realSeconds)
{
    auto& c = TheClock();
    c.unscaledDelta = realSeconds > 0.0f ? realSeconds : 0.0f;
    // A real frame of 0.02 s at scale 0.5 advances game time by 0.01 s; at scale 0 game time
    // stands still while unscaled time and the frame count go on.
    c.delta = c.unscaledDelta * c.scale;
    c.unscaledTime += c.unscaledDelta;
    c.time += c.delta;
    ++c.frames;
    c.inFrame = true;
}

void Time::EndFrame() { TheClock().inFrame = false; }

// The time scale returns to 1 as well.
void Time::Reset() { TheClock() = Clock{}; }

} // namespace Engine
