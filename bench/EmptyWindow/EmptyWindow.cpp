// The start-up benchmark's reference: an empty SDL program that sets the game's hints, opens a
// window of the size the game would open on this display, clears and presents it once, prints
// the moment it did on stdout and ends. Given a number of seconds, it first stays open that long,
// waiting for events, as the idle reference of bench/PausedStage.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <SDL.h>

int main(int argc, char** argv)
{
    // The hints the game's window sets before SDL starts (Engine/Sdl/Window.cpp).
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    // The game's opening size: at most 540 x 960, portrait, fitting the usable desktop.
    int h = 960;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
        h = std::min(h, usable.h - 60);
        if (usable.w > 0) h = std::min(h, (usable.w - 40) * 16 / 9);
    }
    h = std::max(h, 320);
    SDL_Window* window = SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, h * 9 / 16, h,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer) return 1;
    SDL_StopTextInput();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    std::printf("%lld\n", static_cast<long long>(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::fflush(stdout);
    const Uint32 idle = argc > 1 ? static_cast<Uint32>(std::atof(argv[1]) * 1000.0) : 0, opened = SDL_GetTicks();
    while (SDL_GetTicks() - opened < idle)
        if (SDL_WaitEventTimeout(&e, 100) && e.type == SDL_QUIT) break;
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
