#pragma once
// Sprite textures by resource name ("Image/icon" is res/Image/icon.png), loaded through SDL_image
// when first drawn and kept while they are shown. A sprite that cannot be loaded is logged once
// and drawn as its plain colour. Pictures decoded from memory (MemorySprite) are drawn under
// their handle's name. A picture drawn straight onto a software renderer's surface is held as a
// surface instead, with the pixels its texture would have.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace Engine::Sdl {

// The picture as a texture, as SDL_CreateTextureFromSurface makes it but converted straight into
// the texture's pixels: SDL's way holds a converted copy of the whole picture besides while it
// fills the texture, 7 MB for one of the stage's, at the moment the memory of a run peaks.
SDL_Texture* PictureTexture(SDL_Renderer* renderer, SDL_Surface* picture);
// The same pixels as a surface of the texture's format.
SDL_Surface* PictureSurface(SDL_Renderer* renderer, SDL_Surface* picture);

class TextureCache {
public:
    // released hears of each texture and surface let go, before it is destroyed.
    TextureCache(SDL_Renderer* renderer, std::function<void(const void*)> released)
        : renderer_(renderer), released_(std::move(released))
    {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    using Names = std::unordered_set<std::string>;
    // The sprite's texture, loaded now when it is not held. Before one more is loaded, the
    // textures of the sprites not among those shown (asked only then) are let go: a full-screen
    // picture holds 7 MB, and a slideshow would otherwise keep every picture it ever showed.
    SDL_Texture* Get(std::string_view name, const std::function<Names()>& shown);
    // The sprite as a surface, held and let go as its texture would be.
    SDL_Surface* Picture(std::string_view name, const std::function<Names()>& shown);
    std::size_t size() const { return held_.size(); }

private:
    // What is held of a sprite: either form, or neither when it cannot be loaded.
    struct Held {
        SDL_Texture* texture = nullptr;
        SDL_Surface* surface = nullptr;
        bool failed = false;
    };
    // The sprite's entry, in the form asked for (a surface when surface is set).
    Held& Find(const std::string& key, bool surface, const std::function<Names()>& shown);
    void Release(const Names& shown);
    // The decoded picture under a memory name or in a resource file; null, logged, when there is none.
    SDL_Surface* Decode(const std::string& key);

    SDL_Renderer* renderer_;
    std::function<void(const void*)> released_;
    std::unordered_map<std::string, Held> held_;
};

} // namespace Engine::Sdl
