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

class TextureCacheTest : public SdlTest::World {
protected:
    void SetUp() override
    {
        World::SetUp();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    }
    void TearDown() override
    {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        World::TearDown();
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

TEST_F(TextureCacheTest, PicturesNoLongerShownAreLetGoWhenAnotherLoads)
{
    std::vector<SDL_Texture*> released;
    Engine::Sdl::TextureCache cache(renderer_, [&released](SDL_Texture* t) { released.push_back(t); });
    Engine::Sdl::TextureCache::Names shown{"Image/icon_menu", "Image/stage_gate"};
    auto showing = [&shown] { return shown; };
    SDL_Texture* icon = cache.Get("Image/icon_menu", showing);
    SDL_Texture* gate = cache.Get("Image/stage_gate", showing);
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(cache.Get("Image/stage_gate", showing), gate) << "a held picture is not loaded again";

    // The slideshow moves on: the gate is no longer shown when the field loads.
    shown = {"Image/icon_menu", "Image/stage_field"};
    ASSERT_NE(cache.Get("Image/stage_field", showing), nullptr);
    EXPECT_EQ(released, std::vector<SDL_Texture*>{gate}) << "only the picture no longer shown goes";
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(cache.Get("Image/icon_menu", showing), icon) << "the shown icon stays";
}

TEST_F(TextureCacheTest, ASpriteThatCannotLoadIsLoggedOnceThoughOthersComeAndGo)
{
    Engine::Sdl::TextureCache cache(renderer_, {});
    for (const char* other : {"Image/stage_gate", "Image/stage_field", "Image/stage_dorm"}) {
        EXPECT_EQ(cache.Get("Image/velmora_missing", [] { return Engine::Sdl::TextureCache::Names{}; }), nullptr);
        cache.Get(other, [] { return Engine::Sdl::TextureCache::Names{}; });
    }
    EXPECT_EQ(std::count_if(logged.begin(), logged.end(),
                            [](const std::string& l) { return l.find("velmora_missing") != std::string::npos; }),
              1);
}

// The pixels a texture draws, copied without blending onto a surface of its size.
std::vector<Uint32> Drawn(SDL_Texture* texture)
{
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(out);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    std::vector<Uint32> pixels(static_cast<const Uint32*>(out->pixels),
                               static_cast<const Uint32*>(out->pixels) + w * h);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(out);
    return pixels;
}

TEST_F(TextureCacheTest, PicturesLookAsSdlWouldMakeThem)
{
    // A palette picture of the stage, a picture with alpha, and one with a colour key.
    for (const char* name : {"Image/stage_gate.png", "Image/icon_menu.png", "keyed"}) {
        SDL_Surface* picture = nullptr;
        if (std::string(name) == "keyed") {
            picture = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGB888);
            SDL_FillRect(picture, nullptr, 0x00FF8000);
            const SDL_Rect corner{0, 0, 2, 1};
            SDL_FillRect(picture, &corner, 0x00000000);
            SDL_SetColorKey(picture, SDL_TRUE, 0);
        } else {
            const auto path = Engine::Resources::Resolve(name);
            ASSERT_TRUE(path) << name;
            picture = Engine::Sdl::ImageLibrary()->LoadTyped_RW(SDL_RWFromFile(path->c_str(), "rb"), 1, nullptr);
        }
        ASSERT_NE(picture, nullptr) << name;
        SDL_Texture* ours = Engine::Sdl::PictureTexture(renderer_, picture);
        SDL_Texture* sdls = SDL_CreateTextureFromSurface(renderer_, picture);
        ASSERT_NE(ours, nullptr) << name;
        Uint32 ourFormat = 0, sdlFormat = 0;
        SDL_QueryTexture(ours, &ourFormat, nullptr, nullptr, nullptr);
        SDL_QueryTexture(sdls, &sdlFormat, nullptr, nullptr, nullptr);
        EXPECT_EQ(SDL_GetPixelFormatName(ourFormat), std::string(SDL_GetPixelFormatName(sdlFormat))) << name;
        EXPECT_TRUE(Drawn(ours) == Drawn(sdls)) << name << ": the same pixels";
        SDL_DestroyTexture(ours);
        SDL_DestroyTexture(sdls);
        SDL_FreeSurface(picture);
    }
}

} // namespace
