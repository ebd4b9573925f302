// Sprite textures are kept while shown and let go, with their scaled copies, once another
// picture is loaded while they are no longer shown.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/Resources.h"
#include "Engine/Sdl/ImageLibrary.h"
#include "Engine/Sdl/TextureCache.h"
#include "SdlTestSupport.h"

namespace {

// Gives each test a software renderer that draws into a surface in memory, so real textures can be
// made without a window.
class TextureCacheTest : public SdlTest::World {
protected:
    void SetUp() override
    {
        World::SetUp();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        // A failed surface ends here too, since SDL makes no renderer from a null one. A fatal
        // failure in SetUp keeps the test body from running.
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the renderer draws into the surface, so it goes first, and the
        // base class comes last.
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        World::TearDown();
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

TEST_F(TextureCacheTest, PicturesNoLongerShownAreLetGoWhenAnotherLoads)
{
    // Held as textures, and as surfaces for drawing onto the renderer's surface.
    for (const bool surfaces : {false, true}) {
        std::vector<const void*> released;
        // The callback writes to released, which is therefore declared before the cache and
        // outlives it.
        Engine::Sdl::TextureCache cache(renderer_, [&released](const void* t) { released.push_back(t); });
        Engine::Sdl::TextureCache::Names shown{"Image/icon_menu", "Image/stage_gate"};
        // Textures and surfaces both come back as plain addresses, so one set of checks serves
        // both ways of holding a picture.
        auto get = [&](const char* name) -> const void* {
            // Reads shown when it is called, so a later assignment to shown is what the next load
            // sees.
            auto showing = [&shown] { return shown; };
            if (surfaces) return cache.Picture(name, showing);
            return cache.Get(name, showing);
        };
        const void* icon = get("Image/icon_menu");
        const void* gate = get("Image/stage_gate");
        ASSERT_NE(icon, nullptr);
        ASSERT_NE(gate, nullptr);
        EXPECT_EQ(get("Image/stage_gate"), gate) << "a held picture is not loaded again";

        // The slideshow moves on: the gate is no longer shown when the field loads.
        shown = {"Image/icon_menu", "Image/stage_field"};
        ASSERT_NE(get("Image/stage_field"), nullptr);
        // The gate is gone by now; its pointer serves only as an address to compare and must not
        // be used as a picture.
        EXPECT_EQ(released, std::vector<const void*>{gate}) << "only the picture no longer shown goes";
        // The icon and the field: the gate left as the field came in.
        EXPECT_EQ(cache.size(), 2u);
        EXPECT_EQ(get("Image/icon_menu"), icon) << "the shown icon stays";
    }
}

TEST_F(TextureCacheTest, ASpriteThatCannotLoadIsLoggedOnceThoughOthersComeAndGo)
{
    Engine::Sdl::TextureCache cache(renderer_, {});
    // With nothing reported as shown, the pictures held earlier may go at each load. The failure
    // has to be remembered through that: three requests, one message.
    for (const char* other : {"Image/stage_gate", "Image/stage_field", "Image/stage_dorm"}) {
        EXPECT_EQ(cache.Get("Image/velmora_missing", [] { return Engine::Sdl::TextureCache::Names{}; }), nullptr);
        cache.Get(other, [] { return Engine::Sdl::TextureCache::Names{}; });
    }
    EXPECT_EQ(std::count_if(logged.begin(), logged.end(),
                            [](const std::string& l) { return l.find("velmora_missing") != std::string::npos; }),
              1);
}

// The pixels a texture of renderer draws, copied without blending onto a target of its size.
std::vector<Uint32> Drawn(SDL_Renderer* renderer, SDL_Texture* texture)
{
    // The target must have the texture's own size, so that the copy is not scaled and pixels can
    // be compared one to one.
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    // Kept so that the renderer can be set back to where it was drawing before.
    SDL_Texture* was = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, target);
    // Alpha is then copied as it is, instead of being mixed with whatever the new target contains.
    // The texture keeps this mode afterwards.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    std::vector<Uint32> pixels(static_cast<std::size_t>(w) * h);
    EXPECT_EQ(SDL_RenderCopy(renderer, texture, nullptr, nullptr), 0) << SDL_GetError();
    // Reads from the current target, so it has to come before the old target is restored. Rows are
    // packed at four bytes per pixel.
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4);
    SDL_SetRenderTarget(renderer, was);
    SDL_DestroyTexture(target);
    return pixels;
}

// The same for a surface.
std::vector<Uint32> Drawn(SDL_Surface* surface)
{
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(surface, nullptr, out, nullptr);
    // Taken as one unbroken run of pixels, which works because a 32-bit surface made by SDL has
    // rows of exactly w * 4 bytes.
    std::vector<Uint32> pixels(static_cast<const Uint32*>(out->pixels),
                               static_cast<const Uint32*>(out->pixels) + surface->w * surface->h);
    SDL_FreeSurface(out);
    return pixels;
}

TEST_F(TextureCacheTest, PicturesLookAsSdlWouldMakeThem)
{
    // A palette picture of the stage, a picture with alpha, and one with a colour key.
    for (const char* name : {"Image/stage_gate.png", "Image/icon_menu.png", "keyed"}) {
        SDL_Surface* picture = nullptr;
        if (std::string(name) == "keyed") {
            // The format has no alpha, so only the colour key can make pixels transparent: the 2 x
            // 1 corner is filled with the key's value 0, which makes two of the eight pixels.
            picture = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGB888);
            SDL_FillRect(picture, nullptr, 0x00FF8000);
            const SDL_Rect corner{0, 0, 2, 1};
            SDL_FillRect(picture, &corner, 0x00000000);
            SDL_SetColorKey(picture, SDL_TRUE, 0);
        } else {
            const auto path = Engine::Resources::Resolve(name);
            ASSERT_TRUE(path) << name;
            // The 1 has the loader close the stream.
            picture = Engine::Sdl::ImageLibrary()->LoadTyped_RW(SDL_RWFromFile(path->c_str(), "rb"), 1, nullptr);
        }
        ASSERT_NE(picture, nullptr) << name;
        SDL_Texture* ours = Engine::Sdl::PictureTexture(renderer_, picture);
        // The reference: SDL's own conversion of the same surface, which ours has to match in
        // format and in pixels.
        SDL_Texture* sdls = SDL_CreateTextureFromSurface(renderer_, picture);
        ASSERT_NE(ours, nullptr) << name;
        Uint32 ourFormat = 0, sdlFormat = 0;
        SDL_QueryTexture(ours, &ourFormat, nullptr, nullptr, nullptr);
        SDL_QueryTexture(sdls, &sdlFormat, nullptr, nullptr, nullptr);
        // Format names instead of numbers make a failure readable. One side is a std::string, so
        // the text is compared and not the pointers.
        EXPECT_EQ(SDL_GetPixelFormatName(ourFormat), std::string(SDL_GetPixelFormatName(sdlFormat))) << name;
        const std::vector<Uint32> pixels = Drawn(renderer_, sdls);
        EXPECT_TRUE(Drawn(renderer_, ours) == pixels) << name << ": the same pixels";
        // Held as a surface, for drawing straight onto the renderer's surface.
        SDL_Surface* held = Engine::Sdl::PictureSurface(renderer_, picture);
        ASSERT_NE(held, nullptr) << name;
        EXPECT_EQ(SDL_GetPixelFormatName(held->format->format), std::string(SDL_GetPixelFormatName(sdlFormat))) << name;
        EXPECT_TRUE(Drawn(held) == pixels) << name << ": the same pixels as a surface";
        SDL_FreeSurface(held);
        SDL_DestroyTexture(ours);
        SDL_DestroyTexture(sdls);
        // The picture still belongs to the test after both conversions, so neither of them may
        // take it over or free it.
        SDL_FreeSurface(picture);
    }
}

} // namespace
