#include "Engine/Sdl/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include "Engine/Log.h"
#include "Engine/Resources.h"

namespace Engine::Sdl {

TextureCache::~TextureCache()
{
    for (auto& [name, t] : textures_)
        if (t) SDL_DestroyTexture(t);
}

SDL_Texture* TextureCache::Get(std::string_view name)
{
    const std::string key(name);
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    SDL_Texture* texture = nullptr;
    auto path = Resources::Resolve(key + ".png");
    if (!path) path = Resources::Resolve(key);
    if (path) texture = IMG_LoadTexture(renderer_, path->c_str());
    if (texture)
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    else
        Log(LogLevel::Warn, "sprite '" + key + "' cannot be loaded" + (path ? std::string(": ") + IMG_GetError() : std::string()));
    textures_[key] = texture;
    return texture;
}

} // namespace Engine::Sdl
