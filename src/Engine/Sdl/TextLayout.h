#pragma once
// Lays styled runs out into lines: line feeds break, and with a width limit lines wrap before
// the character that would overflow (Chinese may break between any two characters, but no line
// starts with closing punctuation or ends with opening punctuation, and a number stays with its
// unit; a Latin word moves to the next line whole when it can). Positions are in pixels of the fonts the metrics
// describe, from the top-left of the text block; alignment is left to the caller.
#include <cstdint>
#include <vector>

#include "Engine/Sdl/RichText.h"

namespace Engine::Sdl {

class IGlyphMetrics {
public:
    virtual ~IGlyphMetrics() = default;
    virtual float Advance(char32_t cp, const TextStyle& style) = 0;
    // Distance between baselines of single-spaced lines.
    virtual float LineHeight(std::int32_t size) = 0;
};

struct PlacedGlyph {
    char32_t cp;
    float x; // from the line's left end
    float advance;
    int line;
    int run; // index into the runs
};

struct LaidLine {
    float top = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    int first = 0; // glyph range [first, end)
    int end = 0;
};

struct TextBlock {
    std::vector<TextRun> runs;
    std::vector<PlacedGlyph> glyphs;
    std::vector<LaidLine> lines;
    float width = 0.0f;
    float height = 0.0f;
};

// maxWidth <= 0: no wrapping.
TextBlock LayOut(std::vector<TextRun> runs, float maxWidth, float lineSpacing, std::int32_t baseSize,
                 IGlyphMetrics& metrics);

// Whether a code point draws nothing (spaces, line feeds and other blanks).
bool IsBlank(char32_t cp);

} // namespace Engine::Sdl
