#include "Engine/Sdl/TextLayout.h"

#include <algorithm>
#include <string_view>

namespace Engine::Sdl {
namespace {

// Letters and digits of alphabetic scripts stay together on a line, and so do the points and
// commas inside numbers ("50.4", "1,200").
bool IsWordChar(char32_t cp)
{
    if (cp < 0x80)
        return (cp >= '0' && cp <= '9') || (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z') || cp == '\'' ||
               cp == '-' || cp == '.' || cp == ',' || cp == '%';
    return cp < 0x2E80; // Latin, Greek, Cyrillic...; CJK and beyond break anywhere
}

bool IsDigit(char32_t cp) { return (cp >= '0' && cp <= '9') || (cp >= U'０' && cp <= U'９'); }

// Punctuation that may not start a line.
bool IsClosing(char32_t cp)
{
    static constexpr std::u32string_view set = U"。，、；：？！）」』》〉】〕〗］｝…‥·・ー～％‰℃”’.,;:?!)]}%";
    return set.find(cp) != std::u32string_view::npos;
}

// Punctuation that may not end a line.
bool IsOpening(char32_t cp)
{
    static constexpr std::u32string_view set = U"（「『《〈【〔〖［｛“‘([{¥￥$";
    return set.find(cp) != std::u32string_view::npos;
}

// Units and counters that stay with the number before them (50.4万, 7.3万元, 130人, 3天).
bool IsUnit(char32_t cp)
{
    static constexpr std::u32string_view set =
        U"万亿千百十元角分人天年月日号岁名个位次届周期门所间座本倍级小时秒米克斤%％";
    return set.find(cp) != std::u32string_view::npos;
}

// Whether a line may break before glyph i (the glyphs before it stay on the line).
bool CanBreakBefore(const std::vector<PlacedGlyph>& glyphs, std::size_t i)
{
    const char32_t a = glyphs[i - 1].cp, b = glyphs[i].cp;
    if (IsBlank(b) || IsClosing(b) || IsOpening(a)) return false;
    if (IsBlank(a)) return true;
    if (IsWordChar(a) && IsWordChar(b)) return false;
    if (IsDigit(a)) return false; // whatever follows a number is its unit or suffix
    if (IsUnit(b) && IsUnit(a)) {
        std::size_t j = i - 1;
        while (j > 0 && IsUnit(glyphs[j - 1].cp)) --j;
        if (j > 0 && IsDigit(glyphs[j - 1].cp)) return false;
    }
    return true;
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
        const bool overflows =
            maxWidth_ > 0.0f && b_.lines.back().end > b_.lines.back().first && x_ + adv > maxWidth_ && !IsBlank(cp);
        b_.glyphs.push_back({cp, x_, adv, static_cast<int>(b_.lines.size()) - 1, run});
        x_ += adv;
        b_.lines.back().end = static_cast<int>(b_.glyphs.size());
        NoteSize(style.size);
        if (overflows) Wrap();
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

    // Breaks the current line before its last glyph, which overflowed, or earlier where the
    // line may not break there: a word, a number with its unit, closing punctuation and what
    // opens move down together. With no such place the glyph alone moves down.
    void Wrap()
    {
        LaidLine& line = b_.lines.back();
        int from = line.end - 1;
        while (from > line.first && !CanBreakBefore(b_.glyphs, static_cast<std::size_t>(from))) --from;
        if (from == line.first) from = line.end - 1;
        std::vector<PlacedGlyph> moved(b_.glyphs.begin() + from, b_.glyphs.end());
        b_.glyphs.resize(static_cast<std::size_t>(from));
        line.end = from;
        lineSize_ = 0;
        for (int i = line.first; i < line.end; ++i)
            NoteSize(b_.runs[static_cast<std::size_t>(b_.glyphs[static_cast<std::size_t>(i)].run)].style.size);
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

bool IsBlank(char32_t cp)
{
    return cp == U' ' || cp == U'\n' || cp == U'\r' || cp == U'\t' || cp == U'\u3000' || cp == U'\u00A0';
}

TextBlock LayOut(std::vector<TextRun> runs, float maxWidth, float lineSpacing, std::int32_t baseSize,
                 IGlyphMetrics& metrics)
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
