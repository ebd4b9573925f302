#pragma once
// Textures of single glyphs, drawn white once per face and code point and tinted when used.
// Kept per renderer; dropped wholesale when it grows past a bound (sizes change on resize).
#include <cstdint>
#include <unordered_map>

#include "Engine/Sdl/FontCache.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine::Sdl {

struct GlyphImage {
    SDL_Texture* texture = nullptr; // nullptr for glyphs the font cannot draw
    int w = 0;
    int h = 0;
};

class GlyphCache {
public:
    GlyphCache(SDL_Renderer* renderer, FontCache& fonts) : renderer_(renderer), fonts_(fonts) {}
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    const GlyphImage& Get(char32_t cp, const TextStyle& style);
    void Clear();
    std::size_t size() const { return glyphs_.size(); }

private:
    SDL_Renderer* renderer_;
    FontCache& fonts_;
    std::unordered_map<std::uint64_t, GlyphImage> glyphs_;
};

} // namespace Engine::Sdl
