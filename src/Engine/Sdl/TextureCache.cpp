#include "Engine/Sdl/TextureCache.h"

#include <SDL.h>

#include "Engine/Log.h"
#include "Engine/MemorySprite.h"
#include "Engine/Resources.h"
#include "Engine/Sdl/ImageLibrary.h"

namespace Engine::Sdl {

TextureCache::~TextureCache()
{
    for (auto& [name, t] : textures_)
        if (t) SDL_DestroyTexture(t);
}

SDL_Texture* TextureCache::Get(std::string_view name, const std::function<Names()>& shown)
{
    const std::string key(name);
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    Release(shown());
    if (MemorySprite::IsMemoryName(key)) return FromMemory(key);
    SDL_Texture* texture = nullptr;
    auto path = Resources::Resolve(key + ".png");
    if (!path) path = Resources::Resolve(key);
    const ImageApi* img = path ? ImageLibrary() : nullptr;
    if (img) texture = img->LoadTexture(renderer_, path->c_str());
    if (texture)
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    else
        Log(LogLevel::Warn, "sprite '" + key + "' cannot be loaded" + (img ? std::string(": ") + SDL_GetError() : std::string()));
    textures_[key] = texture;
    return texture;
}

void TextureCache::Release(const Names& shown)
{
    // A sprite that failed stays remembered, so that it is logged once.
    std::erase_if(textures_, [this, &shown](const auto& entry) {
        if (!entry.second || shown.contains(entry.first)) return false;
        if (released_) released_(entry.second);
        SDL_DestroyTexture(entry.second);
        return true;
    });
}

SDL_Texture* TextureCache::FromMemory(const std::string& key)
{
    const Texture2D* picture = MemorySprite::Find(key);
    SDL_Texture* texture = picture ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, picture->width(), picture->height())
                                   : nullptr;
    if (texture && SDL_UpdateTexture(texture, nullptr, picture->data().data(), picture->width() * 4) == 0) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    } else {
        if (texture) SDL_DestroyTexture(texture);
        texture = nullptr;
        Log(LogLevel::Warn, "picture '" + key + "' cannot be drawn" + (picture ? std::string(": ") + SDL_GetError() : std::string()));
    }
    // Names are never reused: a released picture's texture goes once it is no longer shown.
    textures_[key] = texture;
    return texture;
}

} // namespace Engine::Sdl
