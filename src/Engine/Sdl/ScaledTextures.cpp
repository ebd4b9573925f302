/*
 * Makes scaled copies of textures and surfaces and keeps them in a map by source address, width
 * and height. Get marks the copy it returns as used, and Prune frees the unmarked ones and clears
 * the marks, so a returned copy is good only until Prune, Forget or the destructor frees it. The
 * copies are owned here, the sources by the caller.
 */
#include "Engine/Sdl/ScaledTextures.h"

#include <utility>

#include <SDL.h>

namespace Engine::Sdl {

// Has to run while the renderer still exists, because SDL destroys a renderer's textures along
// with it.
ScaledTextures::~ScaledTextures()
{
    for (auto& [key, copy] : copies_) Free(copy);
}

void ScaledTextures::Free(const Copy& copy)
{
    if (copy.texture) SDL_DestroyTexture(copy.texture);
    SDL_FreeSurface(copy.surface);
}

SDL_Texture* ScaledTextures::Get(SDL_Texture* source, int w, int h)
{
    Uint32 format = 0;
    int sw = 0, sh = 0;
    if (w <= 0 || h <= 0 || SDL_QueryTexture(source, &format, nullptr, &sw, &sh) != 0 || (sw == w && sh == h))
        return source;
    // The map compares addresses alone, so a source destroyed without Forget could lend its old
    // copies to a new picture at the same address.
    const auto key = std::tuple<const void*, int, int>{source, w, h};
    if (auto it = copies_.find(key); it != copies_.end()) {
        it->second.used = true;
        return it->second.texture;
    }
    SDL_Texture* copy = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!copy) return source;
    // Drawing into the copy changes the renderer's target and clip: both are put back.
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer_, &clip);
    const bool clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    // The source's tint and blending are saved and neutralised, or they would be baked into the
    // copy and then applied again when it is drawn.
    SDL_GetTextureBlendMode(source, &mode);
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureColorMod(source, &r, &g, &b);
    SDL_GetTextureAlphaMod(source, &a);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    if (SDL_SetRenderTarget(renderer_, copy) != 0 || SDL_RenderCopy(renderer_, source, nullptr, nullptr) != 0) {
        SDL_DestroyTexture(copy);
        copy = nullptr;
    }
    // Reached after a failure too, so the state is restored either way. The target goes first,
    // because changing it changes the clip.
    SDL_SetRenderTarget(renderer_, target);
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    SDL_SetTextureBlendMode(source, mode);
    SDL_SetTextureColorMod(source, r, g, b);
    SDL_SetTextureAlphaMod(source, a);
    if (!copy) return source;
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    copies_[key] = {copy, nullptr, true};
    return copy;
}

SDL_Surface* ScaledTextures::Get(SDL_Surface* source, int w, int h)
{
    if (w <= 0 || h <= 0 || (source->w == w && source->h == h)) return source;
    const auto key = std::tuple<const void*, int, int>{source, w, h};
    if (auto it = copies_.find(key); it != copies_.end()) {
        it->second.used = true;
        return it->second.surface;
    }
    SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, w, h, source->format->BitsPerPixel, source->format->format);
    if (!copy) return source;
    // As the renderer copies a texture onto a target: unblended, untinted, nearest pixels. The
    // drawing sets the modes it needs each time.
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetSurfaceColorMod(source, 255, 255, 255);
    SDL_SetSurfaceAlphaMod(source, 255);
    // A failure is not stored, so the next call tries again.
    if (SDL_BlitScaled(source, nullptr, copy, nullptr) != 0) {
        SDL_FreeSurface(copy);
        return source;
    }
    copies_[key] = {nullptr, copy, true};
    return copy;
}

void ScaledTextures::Prune()
{
    for (auto it = copies_.begin(); it != copies_.end();) {
        // Reads the mark and clears it: a copy used since the last call survives this one, but
        // goes at the next unless Get returns it in between.
        if (std::exchange(it->second.used, false)) {
            ++it;
            continue;
        }
        Free(it->second);
        it = copies_.erase(it);
    }
}

void ScaledTextures::Forget(const void* source)
{
    // One source may have copies at several sizes, so the whole map is searched.
    std::erase_if(copies_, [source](auto& entry) {
        if (std::get<0>(entry.first) != source) return false;
        Free(entry.second);
        return true;
    });
}

} // namespace Engine::Sdl
