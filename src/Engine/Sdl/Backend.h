#pragma once
// The presentation backend as a whole. Start brings up SDL (video on whatever driver the
// environment names; dummy or offscreen for tests), SDL_ttf and SDL_image, finds the font and
// loads the theme, and installs into the engine: the text measurer, the image encoder, the
// screen reader (capture), the audio device and the video decoder. Stop undoes all of it.
#include <memory>

#include "Engine/Sdl/FontCache.h"
#include "Engine/Sdl/Theme.h"

namespace Engine::Sdl {

class Backend {
public:
    struct Options {
        bool audio = true; // open the sound device (a missing one is logged; the game stays silent)
    };
    // Idempotent; raises std::runtime_error when SDL's video cannot start.
    static Backend& Start(const Options& options);
    static Backend& Start() { return Start(Options{}); }
    static void Stop();
    // nullptr before Start.
    static Backend* Current();

    const std::shared_ptr<FontCache>& fonts() const { return fonts_; }
    const Theme& theme() const { return theme_; }

    ~Backend();
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

private:
    explicit Backend(const Options& options);

    std::shared_ptr<FontCache> fonts_;
    Theme theme_;
    bool audio_ = false;
};

} // namespace Engine::Sdl
