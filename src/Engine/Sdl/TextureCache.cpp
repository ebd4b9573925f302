#include "Engine/Sdl/TextureCache.h"

#include <SDL.h>

#include "Engine/Log.h"
#include "Engine/MemorySprite.h"
#include "Engine/Resources.h"
#include "Engine/Sdl/ImageLibrary.h"

namespace Engine::Sdl {

SDL_Texture* PictureTexture(SDL_Renderer* renderer, SDL_Surface* picture)
{
    SDL_RendererInfo info{};
    // An accelerated renderer keeps a streaming texture's pixels twice; a colour key becomes alpha
    // in SDL's conversion, not in a blit.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE) || SDL_HasColorKey(picture))
        return SDL_CreateTextureFromSurface(renderer, picture);
    // The format SDL_CreateTextureFromSurface picks: the picture's own when the renderer has it,
    // else the renderer's first with an alpha channel exactly when the picture has one (in its
    // pixels or its palette).
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
        if (info.texture_formats[i] == picture->format->format) format = picture->format->format;
    bool alpha = picture->format->Amask != 0;
    if (const SDL_Palette* palette = picture->format->palette)
        for (int i = 0; i < palette->ncolors; ++i) alpha = alpha || palette->colors[i].a != SDL_ALPHA_OPAQUE;
    for (Uint32 i = 0; i < info.num_texture_formats && format == SDL_PIXELFORMAT_UNKNOWN; ++i)
        if (!SDL_ISPIXELFORMAT_FOURCC(info.texture_formats[i]) &&
            SDL_ISPIXELFORMAT_ALPHA(info.texture_formats[i]) == alpha)
            format = info.texture_formats[i];
    if (format == SDL_PIXELFORMAT_UNKNOWN) return SDL_CreateTextureFromSurface(renderer, picture);
    SDL_Texture* texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, picture->w, picture->h);
    void* pixels = nullptr;
    int pitch = 0;
    if (!texture || SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
        if (texture) SDL_DestroyTexture(texture);
        return SDL_CreateTextureFromSurface(renderer, picture);
    }
    // The copy SDL_ConvertSurface would make, written straight into the texture.
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, picture->w, picture->h, SDL_BITSPERPIXEL(format), pitch, format);
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(picture, &mode);
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
    const bool copied = target && SDL_BlitSurface(picture, nullptr, target, nullptr) == 0;
    SDL_SetSurfaceBlendMode(picture, mode);
    SDL_FreeSurface(target);
    SDL_UnlockTexture(texture);
    if (copied) return texture;
    SDL_DestroyTexture(texture);
    return SDL_CreateTextureFromSurface(renderer, picture);
}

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
    if (img) {
        if (SDL_Surface* picture = img->LoadTyped_RW(SDL_RWFromFile(path->c_str(), "rb"), 1, nullptr)) {
            texture = PictureTexture(renderer_, picture);
            SDL_FreeSurface(picture);
        }
    }
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    else
        Log(LogLevel::Warn,
            "sprite '" + key + "' cannot be loaded" + (img ? std::string(": ") + SDL_GetError() : std::string()));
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
    SDL_Texture* texture = picture ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                                       picture->width(), picture->height())
                                   : nullptr;
    if (texture && SDL_UpdateTexture(texture, nullptr, picture->data().data(), picture->width() * 4) == 0) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    } else {
        if (texture) SDL_DestroyTexture(texture);
        texture = nullptr;
        Log(LogLevel::Warn,
            "picture '" + key + "' cannot be drawn" + (picture ? std::string(": ") + SDL_GetError() : std::string()));
    }
    // Names are never reused: a released picture's texture goes once it is no longer shown.
    textures_[key] = texture;
    return texture;
}

} // namespace Engine::Sdl
