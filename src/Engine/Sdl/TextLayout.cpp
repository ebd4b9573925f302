#include "Engine/Sdl/TextLayout.h"

#include <algorithm>

namespace Engine::Sdl {
namespace {

// Letters and digits of alphabetic scripts stay together on a line.
bool IsWordChar(char32_t cp)
{
    if (cp < 0x80) return (cp >= '0' && cp <= '9') || (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z') || cp == '\'' || cp == '-';
    return cp < 0x2E80; // Latin, Greek, Cyrillic...; CJK and beyond break anywhere
}

class Builder {
public:
    Builder(TextBlock& block, float maxWidth, float lineSpacing, std::int32_t baseSize, IGlyphMetrics& metrics)
        : b_(block), maxWidth_(maxWidth), spacing_(lineSpacing), base_(baseSize), metrics_(metrics)
    {
        b_.lines.push_back({});
    }

    void Add(char32_t cp, int run)
    {
        const TextStyle& style = b_.runs[static_cast<std::size_t>(run)].style;
        if (cp == U'\n') {
            NoteSize(style.size);
            NewLine();
            return;
        }
        if (cp == U'\r') return;
        const float adv = metrics_.Advance(cp, style);
        LaidLine& line = b_.lines.back();
        if (maxWidth_ > 0.0f && line.end > line.first && x_ + adv > maxWidth_ && !IsBlank(cp)) Wrap(cp);
        b_.glyphs.push_back({cp, x_, adv, static_cast<int>(b_.lines.size()) - 1, run});
        x_ += adv;
        b_.lines.back().end = static_cast<int>(b_.glyphs.size());
        NoteSize(style.size);
    }

    void Finish()
    {
        Close(b_.lines.back());
        float top = 0.0f;
        for (auto& l : b_.lines) {
            l.top = top;
            top += l.height;
            b_.width = std::max(b_.width, l.width);
        }
        b_.height = top;
    }

private:
    void NoteSize(std::int32_t size) { lineSize_ = std::max(lineSize_, size); }

    void Close(LaidLine& line)
    {
        // Trailing blanks take no width, so alignment and preferred widths ignore them.
        float width = 0.0f;
        for (int i = line.first; i < line.end; ++i) {
            const auto& g = b_.glyphs[static_cast<std::size_t>(i)];
            if (!IsBlank(g.cp)) width = g.x + g.advance;
        }
        line.width = width;
        line.height = metrics_.LineHeight(lineSize_ > 0 ? lineSize_ : base_) * spacing_;
    }

    void NewLine()
    {
        Close(b_.lines.back());
        const int at = static_cast<int>(b_.glyphs.size());
        b_.lines.push_back({0.0f, 0.0f, 0.0f, at, at});
        x_ = 0.0f;
        lineSize_ = 0;
    }

    // Breaks the current line before cp; a word being written moves down with it.
    void Wrap(char32_t cp)
    {
        LaidLine& line = b_.lines.back();
        int from = line.end;
        if (IsWordChar(cp)) {
            while (from > line.first && IsWordChar(b_.glyphs[static_cast<std::size_t>(from - 1)].cp)) --from;
            if (from == line.first) from = line.end; // a word longer than the line breaks inside
        }
        std::vector<PlacedGlyph> moved(b_.glyphs.begin() + from, b_.glyphs.end());
        b_.glyphs.resize(static_cast<std::size_t>(from));
        line.end = from;
        lineSize_ = 0;
        for (int i = line.first; i < line.end; ++i) NoteSize(b_.runs[static_cast<std::size_t>(b_.glyphs[static_cast<std::size_t>(i)].run)].style.size);
        NewLine();
        for (auto& g : moved) {
            g.x = x_;
            g.line = static_cast<int>(b_.lines.size()) - 1;
            x_ += g.advance;
            b_.glyphs.push_back(g);
            NoteSize(b_.runs[static_cast<std::size_t>(g.run)].style.size);
        }
        b_.lines.back().end = static_cast<int>(b_.glyphs.size());
    }

    TextBlock& b_;
    float maxWidth_;
    float spacing_;
    std::int32_t base_;
    IGlyphMetrics& metrics_;
    float x_ = 0.0f;
    std::int32_t lineSize_ = 0;
};

} // namespace

bool IsBlank(char32_t cp) { return cp == U' ' || cp == U'\n' || cp == U'\r' || cp == U'\t' || cp == U'\u3000' || cp == U'\u00A0'; }

TextBlock LayOut(std::vector<TextRun> runs, float maxWidth, float lineSpacing, std::int32_t baseSize, IGlyphMetrics& metrics)
{
    TextBlock block;
    block.runs = std::move(runs);
    Builder builder(block, maxWidth, lineSpacing, baseSize, metrics);
    for (std::size_t r = 0; r < block.runs.size(); ++r)
        for (char32_t cp : block.runs[r].text) builder.Add(cp, static_cast<int>(r));
    builder.Finish();
    return block;
}

} // namespace Engine::Sdl
