// The paused stage's floor: a bare SDL program that sends the desktop the rectangles the paused
// stage sends, at the same rates, and draws nothing: a band as tall as the ticker's every frame
// (30 a second) and, every 0.1 s, the slideshow picture's area. What it costs is what presenting
// alone costs; the rest of bench/PausedStage's share is the game's own work. Run it as
// bench/PausedStage is run, with the same window size and span:
//   xvfb-run -a -s "-screen 0 1280x2048x24" PresentFloor 20 1080 1920 [ticker]
// ("ticker" leaves out the picture, as PausedStage's own "ticker" stops the slideshow).
#include <cstdio>
#include <cstdlib>
#include <string>

#include <SDL.h>

#include "../CpuTime.h"

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 20.0;
    const int w = argc > 3 ? std::atoi(argv[2]) : 540, h = argc > 3 ? std::atoi(argv[3]) : 960;
    const bool tickerOnly = argc > 4 && std::string(argv[4]) == "ticker";
    // The hints the game's window sets (Engine/Sdl/Window.cpp).
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface) return 1;
    SDL_UpdateWindowSurface(window);
    // Where the stage's ticker band and slideshow picture lie, as shares of the window.
    const SDL_Rect band{0, h * 110 / 960, w, h * 23 / 960};
    const SDL_Rect picture{0, h * 155 / 960, w, h * 688 / 960};
    const Uint32 frame = 1000 / 30, fade = 100;
    SDL_Event e;
    const Uint32 start = SDL_GetTicks();
    const double cpuStart = ProcessCpuSeconds();
    Uint32 next = start, nextFade = start;
    long long presents = 0, pixels = 0;
    while (SDL_GetTicks() - start < static_cast<Uint32>(seconds * 1000.0)) {
        const Uint32 now = SDL_GetTicks();
        if (now < next && SDL_WaitEventTimeout(&e, static_cast<int>(next - now)) && e.type == SDL_QUIT) break;
        while (SDL_PollEvent(&e)) {
        }
        if (SDL_GetTicks() < next) continue;
        next += frame;
        SDL_Rect rects[2] = {band, picture};
        int count = 1;
        if (!tickerOnly && SDL_GetTicks() >= nextFade) {
            nextFade += fade;
            count = 2;
        }
        SDL_UpdateWindowSurfaceRects(window, rects, count);
        ++presents;
        for (int i = 0; i < count; ++i) pixels += static_cast<long long>(rects[i].w) * rects[i].h;
    }
    const double wall = static_cast<double>(SDL_GetTicks() - start) / 1000.0;
    const double cpu = ProcessCpuSeconds() - cpuStart;
    std::printf("floor %dx%d  seconds %.1f  cpu %.2f %%  presents %.1f/s  pixels per present %.0f\n", w, h, wall,
                100.0 * cpu / wall, static_cast<double>(presents) / wall,
                presents ? static_cast<double>(pixels) / static_cast<double>(presents) : 0.0);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
