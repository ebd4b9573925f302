#pragma once
// The open faces of the game's font, one per style, sized as each use asks, and the advance of each
// glyph (asked often while laying out, so remembered; a regular glyph's is read from the font's
// metrics without loading the glyph), and each size's ascent and line height (asked for every glyph
// drawn: reading them off the face resized it, flushing its glyph cache, whenever two labels in a
// row differed in size). The font file is mapped into memory once; every face opens on those
// bytes, and only the pages the faces read are ever loaded.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "Engine/Sdl/TextLayout.h"

typedef struct _TTF_Font TTF_Font;
typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

namespace Engine::Sdl {

class FontCache : public IGlyphMetrics {
public:
    // Needs TTF_Init done; an empty path gives a cache that measures by a fixed rule and draws
    // nothing.
    explicit FontCache(std::string path);
    ~FontCache() override;
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The style's face at this pixel size until the next call; nullptr when it cannot be opened.
    TTF_Font* Face(std::int32_t size, bool bold, bool italic);
    float Advance(char32_t cp, const TextStyle& style) override;
    float LineHeight(std::int32_t size) override;
    float Ascent(std::int32_t size);
    const std::string& path() const { return path_; }

private:
    static std::int32_t Clamp(std::int32_t size);
    // The advance SDL_ttf reports for a regular glyph with light hinting; false when the font
    // cannot tell it this way.
    bool MetricAdvance(char32_t cp, std::int32_t size, float& advance);
    struct LineMetrics {
        float ascent = 0.0f;
        float height = 0.0f;
        bool known = false;
    };
    const LineMetrics& Line(std::int32_t size);

    std::string path_;
    const char* bytes_ = nullptr;
    std::size_t size_ = 0;
    struct StyledFace {
        TTF_Font* font = nullptr;
        std::int32_t size = 0;
        bool tried = false;
    };
    std::map<std::tuple<bool, bool>, StyledFace> faces_;
    FT_Library library_ = nullptr;
    FT_Face metrics_ = nullptr; // at metricsSize_
    std::int32_t metricsSize_ = 0;
    std::unordered_map<std::uint64_t, float> advances_;
    std::vector<LineMetrics> lines_; // by size less the smallest
};

} // namespace Engine::Sdl
