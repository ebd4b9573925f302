// Pictures drawn straight onto a software renderer's surface look as the renderer draws them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "Engine/Resources.h"
#include "Engine/Sdl/ImageLibrary.h"
#include "Engine/Sdl/PictureBlit.h"
#include "Engine/Sdl/TextureCache.h"
#include "SdlTestSupport.h"

namespace {

SDL_Surface* Load(const char* name)
{
    const auto path = Engine::Resources::Resolve(name);
    return path ? Engine::Sdl::ImageLibrary()->LoadTyped_RW(SDL_RWFromFile(path->c_str(), "rb"), 1, nullptr) : nullptr;
}

// The largest difference of one channel between two surfaces of one size and format.
int LargestDifference(const SDL_Surface* a, const SDL_Surface* b)
{
    int largest = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* pa = reinterpret_cast<const Uint8*>(a->pixels) + y * a->pitch;
        const auto* pb = reinterpret_cast<const Uint8*>(b->pixels) + y * b->pitch;
        for (int i = 0; i < a->w * 4; ++i) largest = std::max(largest, std::abs(pa[i] - pb[i]));
    }
    return largest;
}

// One output drawn by the renderer from a texture, one by DrawPicture from a surface; both
// start from the same backdrop (another stage picture).
struct Output {
    Output(Uint32 format, SDL_Surface* backdrop)
    {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, format);
        renderer = SDL_CreateSoftwareRenderer(surface);
        Reset(backdrop);
    }
    ~Output()
    {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void Reset(SDL_Surface* backdrop)
    {
        SDL_SetSurfaceBlendMode(backdrop, SDL_BLENDMODE_NONE);
        SDL_SetClipRect(surface, nullptr);
        SDL_BlitSurface(backdrop, nullptr, surface, nullptr);
    }
    SDL_Surface* surface;
    SDL_Renderer* renderer;
};

class PictureBlitTest : public SdlTest::World {};

TEST_F(PictureBlitTest, PicturesMatchTheRendererAtEveryAlpha)
{
    SDL_Surface* backdrop = Load("Image/stage_field.png");
    ASSERT_NE(backdrop, nullptr);
    // A stage picture takes the blend; an icon with alpha, and any tinted picture, SDL's blit.
    for (const char* name : {"Image/stage_gate.png", "Image/icon_menu.png"}) {
        SDL_Surface* decoded = Load(name);
        ASSERT_NE(decoded, nullptr) << name;
        const bool stage = decoded->w > 700;
        // The window's surface has no alpha channel, the offscreen one has.
        for (const Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888}) {
            Output sdl(format, backdrop), ours(format, backdrop);
            SDL_Texture* texture = Engine::Sdl::PictureTexture(sdl.renderer, decoded);
            SDL_Surface* picture = Engine::Sdl::PictureSurface(ours.renderer, decoded);
            ASSERT_NE(texture, nullptr);
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(Engine::Sdl::Blends(*picture, *ours.surface), stage) << name;
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            // Over the output's edges or the clip's corner.
            const SDL_Rect at{stage ? -37 : 3, stage ? 23 : 9, picture->w, picture->h};
            const SDL_Rect clip{5, 11, 611, 453};
            int largest = 0;
            for (int alpha = 0; alpha <= 256; ++alpha) {
                const SDL_Color colour =
                    alpha == 256 ? SDL_Color{200, 255, 120, 150} : SDL_Color{255, 255, 255, Uint8(alpha)};
                for (Output* out : {&sdl, &ours}) {
                    out->Reset(backdrop);
                    SDL_RenderSetClipRect(out->renderer, &clip);
                }
                SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
                SDL_SetTextureAlphaMod(texture, colour.a);
                SDL_RenderCopy(sdl.renderer, texture, nullptr, &at);
                SDL_RenderFlush(sdl.renderer);
                Engine::Sdl::DrawPicture(ours.renderer, ours.surface, picture, at, colour);
                const int difference = LargestDifference(sdl.surface, ours.surface);
                EXPECT_LE(difference, 1) << name << " on " << SDL_GetPixelFormatName(format) << " at alpha " << alpha;
                largest = std::max(largest, difference);
            }
            std::cout << name << " on " << SDL_GetPixelFormatName(format) << ": largest difference " << largest << "\n";
            SDL_FreeSurface(picture);
            SDL_DestroyTexture(texture);
        }
        SDL_FreeSurface(decoded);
    }
    SDL_FreeSurface(backdrop);
}

} // namespace
