#include "Engine/Sdl/TextureCache.h"

#include <SDL.h>

#include "Engine/Log.h"
#include "Engine/MemorySprite.h"
#include "Engine/Resources.h"
#include "Engine/Sdl/ImageLibrary.h"

namespace Engine::Sdl {

namespace {

// The format SDL_CreateTextureFromSurface gives a software renderer's texture of the picture
// (its own when the renderer has it, else the renderer's first with an alpha channel exactly
// when the picture has one, in its pixels or its palette); unknown when SDL must make it (a
// colour key becomes alpha in SDL's conversion, not in a blit) or the renderer is accelerated.
Uint32 SoftwareFormat(SDL_Renderer* renderer, SDL_Surface* picture)
{
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE) || SDL_HasColorKey(picture))
        return SDL_PIXELFORMAT_UNKNOWN;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
        if (info.texture_formats[i] == picture->format->format) return picture->format->format;
    bool alpha = picture->format->Amask != 0;
    if (const SDL_Palette* palette = picture->format->palette)
        for (int i = 0; i < palette->ncolors; ++i) alpha = alpha || palette->colors[i].a != SDL_ALPHA_OPAQUE;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
        if (!SDL_ISPIXELFORMAT_FOURCC(info.texture_formats[i]) &&
            SDL_ISPIXELFORMAT_ALPHA(info.texture_formats[i]) == alpha)
            return info.texture_formats[i];
    return SDL_PIXELFORMAT_UNKNOWN;
}

// Copies picture unblended into target (of the picture's size), as SDL_ConvertSurface would.
bool CopyInto(SDL_Surface* picture, SDL_Surface* target)
{
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(picture, &mode);
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
    const bool copied = SDL_BlitSurface(picture, nullptr, target, nullptr) == 0;
    SDL_SetSurfaceBlendMode(picture, mode);
    return copied;
}

} // namespace

SDL_Texture* PictureTexture(SDL_Renderer* renderer, SDL_Surface* picture)
{
    // An accelerated renderer keeps a streaming texture's pixels twice.
    const Uint32 format = SoftwareFormat(renderer, picture);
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
    const bool copied = target && CopyInto(picture, target);
    SDL_FreeSurface(target);
    SDL_UnlockTexture(texture);
    if (copied) return texture;
    SDL_DestroyTexture(texture);
    return SDL_CreateTextureFromSurface(renderer, picture);
}

SDL_Surface* PictureSurface(SDL_Renderer* renderer, SDL_Surface* picture)
{
    Uint32 format = SoftwareFormat(renderer, picture);
    if (format == SDL_PIXELFORMAT_UNKNOWN) {
        // What SDL_CreateTextureFromSurface converts a picture with a colour key to.
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
        if (!texture) return nullptr;
        SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
        SDL_DestroyTexture(texture);
        return SDL_ConvertSurfaceFormat(picture, format, 0);
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, picture->w, picture->h, SDL_BITSPERPIXEL(format), format);
    if (surface && CopyInto(picture, surface)) return surface;
    SDL_FreeSurface(surface);
    return nullptr;
}

TextureCache::~TextureCache()
{
    for (auto& [name, held] : held_) {
        if (held.texture) SDL_DestroyTexture(held.texture);
        SDL_FreeSurface(held.surface);
    }
}

SDL_Texture* TextureCache::Get(std::string_view name, const std::function<Names()>& shown)
{
    return Find(std::string(name), false, shown).texture;
}

SDL_Surface* TextureCache::Picture(std::string_view name, const std::function<Names()>& shown)
{
    return Find(std::string(name), true, shown).surface;
}

TextureCache::Held& TextureCache::Find(const std::string& key, bool surface, const std::function<Names()>& shown)
{
    if (auto it = held_.find(key); it != held_.end()) {
        const Held& held = it->second;
        if (held.failed || (surface ? held.surface != nullptr : held.texture != nullptr)) return it->second;
    }
    Release(shown());
    Held& held = held_[key];
    SDL_Surface* picture = Decode(key);
    if (picture && surface) held.surface = PictureSurface(renderer_, picture);
    else if (picture) held.texture = PictureTexture(renderer_, picture);
    if (held.texture) SDL_SetTextureBlendMode(held.texture, SDL_BLENDMODE_BLEND);
    if (picture && !held.texture && !held.surface)
        Log(LogLevel::Warn, "picture '" + key + "' cannot be drawn: " + SDL_GetError());
    SDL_FreeSurface(picture);
    // A sprite that failed stays remembered, so that it is logged once.
    held.failed = !held.texture && !held.surface;
    return held;
}

SDL_Surface* TextureCache::Decode(const std::string& key)
{
    if (MemorySprite::IsMemoryName(key)) {
        // The decoded pixels, converted from where they lie (they are not kept).
        const Texture2D* picture = MemorySprite::Find(key);
        SDL_Surface* surface = picture ? SDL_CreateRGBSurfaceWithFormatFrom(
                                             const_cast<std::uint8_t*>(picture->data().data()), picture->width(),
                                             picture->height(), 32, picture->width() * 4, SDL_PIXELFORMAT_RGBA32)
                                       : nullptr;
        if (!surface) Log(LogLevel::Warn, "picture '" + key + "' cannot be drawn");
        return surface;
    }
    auto path = Resources::Resolve(key + ".png");
    if (!path) path = Resources::Resolve(key);
    const ImageApi* img = path ? ImageLibrary() : nullptr;
    SDL_Surface* picture = img ? img->LoadTyped_RW(SDL_RWFromFile(path->c_str(), "rb"), 1, nullptr) : nullptr;
    if (!picture)
        Log(LogLevel::Warn,
            "sprite '" + key + "' cannot be loaded" + (img ? std::string(": ") + SDL_GetError() : std::string()));
    return picture;
}

void TextureCache::Release(const Names& shown)
{
    std::erase_if(held_, [this, &shown](const auto& entry) {
        const Held& held = entry.second;
        if (held.failed || shown.contains(entry.first)) return false;
        for (const void* gone : {static_cast<const void*>(held.texture), static_cast<const void*>(held.surface)}) {
            if (gone && released_) released_(gone);
        }
        if (held.texture) SDL_DestroyTexture(held.texture);
        SDL_FreeSurface(held.surface);
        return true;
    });
}

} // namespace Engine::Sdl
