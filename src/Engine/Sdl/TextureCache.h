#pragma once
// Sprite textures by resource name ("Image/icon" is res/Image/icon.png), loaded once per
// renderer through SDL_image. A sprite that cannot be loaded is logged once and drawn as its
// plain colour. Pictures decoded from memory (MemorySprite) are drawn under their handle's name.
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine::Sdl {

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    SDL_Texture* Get(std::string_view name);

private:
    SDL_Texture* FromMemory(const std::string& key);

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, SDL_Texture*> textures_;
};

} // namespace Engine::Sdl
