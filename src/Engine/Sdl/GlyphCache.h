#pragma once
// Textures of single glyphs, drawn once per face, code point and colour (a label's colours are
// few). Drawn in their colour, not tinted when used: the software renderer blends an untinted
// copy on its fast path, several times faster than a tinted one. Kept per renderer; dropped
// wholesale when it grows past a bound (sizes change on resize).
#include <cstdint>
#include <functional>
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
    GlyphCache(SDL_Renderer* renderer, FontCache& fonts);
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    const GlyphImage& Get(char32_t cp, const TextStyle& style);
    void Clear();
    std::size_t size() const { return glyphs_.size(); }
    // The images handed out stay valid while this is unchanged; no two caches share one, so a
    // copy of an image kept with it is never taken for another cache's.
    std::uint64_t serial() const { return serial_; }

private:
    SDL_Renderer* renderer_;
    FontCache& fonts_;
    struct Key {
        std::uint64_t glyph; // code point, size and style
        std::uint32_t rgb;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const
        {
            return std::hash<std::uint64_t>{}(k.glyph ^ (std::uint64_t{k.rgb} * 0x9E3779B97F4A7C15ull));
        }
    };
    std::unordered_map<Key, GlyphImage, KeyHash> glyphs_;
    std::uint64_t serial_;
};

} // namespace Engine::Sdl
