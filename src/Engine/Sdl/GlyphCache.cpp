/*
 * Renders glyphs to textures on first request and serves them from a map afterwards. Get packs
 * what affects the picture into a key, asks the shared FontCache for a face only on a miss, and
 * stores the result even when drawing failed. Reaching the bound empties the whole map and changes
 * the serial, which tells holders of earlier images that their textures are gone.
 */
#include "Engine/Sdl/GlyphCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "Engine/Sdl/Paint.h"

namespace Engine::Sdl {
namespace {

constexpr std::size_t MaxGlyphs = 8192;

std::uint64_t NextSerial()
{
    static std::uint64_t next = 1;
    return next++;
}

} // namespace

GlyphCache::GlyphCache(SDL_Renderer* renderer, FontCache& fonts)
    : renderer_(renderer), fonts_(fonts), serial_(NextSerial())
{}

GlyphCache::~GlyphCache() { Clear(); }

void GlyphCache::Clear()
{
    for (auto& [key, g] : glyphs_)
        if (g.texture) SDL_DestroyTexture(g.texture);
    glyphs_.clear();
    serial_ = NextSerial();
}

const GlyphImage& GlyphCache::Get(char32_t cp, const TextStyle& style)
{
    const SDL_Color c = ToSdl(style.color);
    // Alpha is left out and the glyph drawn opaque, so labels differing only in alpha share it.
    // Bold at size 16 gives the low word 16 * 4 + 2 = 66.
    const Key key{static_cast<std::uint64_t>(cp) << 32 | static_cast<std::uint64_t>(style.size & 0x3FFFFFFF) << 2 |
                      (style.bold ? 2u : 0u) | (style.italic ? 1u : 0u),
                  static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b};
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    if (glyphs_.size() >= MaxGlyphs) Clear();
    GlyphImage image;
    if (TTF_Font* face = fonts_.Face(style.size, style.bold, style.italic)) {
        if (SDL_Surface* s = TTF_RenderGlyph32_Blended(face, static_cast<Uint32>(cp), SDL_Color{c.r, c.g, c.b, 255})) {
            image.texture = SDL_CreateTextureFromSurface(renderer_, s);
            image.w = s->w;
            image.h = s->h;
            if (image.texture) SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
            SDL_FreeSurface(s);
        }
    }
    return glyphs_.emplace(key, image).first->second;
}

} // namespace Engine::Sdl
