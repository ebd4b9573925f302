// Sprite textures are kept while shown and let go, with their scaled copies, once another
// picture is loaded while they are no longer shown.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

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
    EXPECT_EQ(std::count_if(logged.begin(), logged.end(), [](const std::string& l) { return l.find("velmora_missing") != std::string::npos; }), 1);
}

} // namespace
