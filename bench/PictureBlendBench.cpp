// The stage's translucent picture (1080 x 1610, the slideshow's alpha 0.6) drawn onto a surface
// of the full design size without an alpha channel, as the software renderer's window has it:
// by SDL's blit at an alpha mod, the renderer's own way, beside the blend that draws it
// straight onto the renderer's surface. Reported per pixel blended.
#include <cstdlib>
#include <filesystem>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "Engine/Application.h"
#include "Engine/Resources.h"
#include "Engine/Sdl/Backend.h"
#include "Engine/Sdl/ImageLibrary.h"
#include "Engine/Sdl/PictureBlit.h"
#include "Engine/Sdl/TextureCache.h"
#include "ScratchDirectory.h"

namespace {

constexpr Uint8 Alpha = 153;

void Blend(benchmark::State& state, bool ours)
{
    const ScratchDirectory scratch("velmora-blend-bench");
    Engine::Resources::SetRoot(std::filesystem::path(VELMORA_SOURCE_DIR) / "res");
    Engine::Application::Reset();
    Engine::Sdl::Backend::Start({.audio = false});
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(out);
    const auto path = Engine::Resources::Resolve("Image/stage_gate.png");
    SDL_Surface* decoded = Engine::Sdl::ImageLibrary()->LoadTyped_RW(SDL_RWFromFile(path->c_str(), "rb"), 1, nullptr);
    SDL_Surface* picture = Engine::Sdl::PictureSurface(renderer, decoded);
    SDL_FillRect(out, nullptr, 0x00F5F0E6);
    SDL_Rect at{0, 155, picture->w, picture->h};
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(picture, Alpha);
    for (auto _ : state) {
        if (ours) {
            Engine::Sdl::DrawPicture(renderer, out, picture, at, {255, 255, 255, Alpha});
        } else {
            SDL_Rect to = at;
            SDL_BlitSurface(picture, nullptr, out, &to);
        }
        benchmark::ClobberMemory();
    }
    state.counters["per_px"] = benchmark::Counter(static_cast<double>(state.iterations()) * picture->w * picture->h,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    SDL_FreeSurface(picture);
    SDL_FreeSurface(decoded);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(out);
    Engine::Application::Reset();
}
void BM_SdlBlit(benchmark::State& state) { Blend(state, false); }
void BM_PictureBlend(benchmark::State& state) { Blend(state, true); }
BENCHMARK(BM_SdlBlit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PictureBlend)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
