/*
 * Sizes labels, gives them their named style and strips their tags. Both preferred sizes go
 * through one Measure, which asks the measurer shared by all labels or, when none is set, applies
 * the fallback rule to the text without its tags. Colour and size start from the sheet's body
 * style and change when ApplyStyle finds the named one. Nothing is cached, so each size query
 * measures the text again.
 */
#include "Engine/Text.h"

#include <algorithm>
#include <cmath>

#include "Engine/ComponentType.h"
#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/TextStyleSheet.h"

namespace Engine {
namespace {

std::shared_ptr<ITextMeasurer>& Measurer()
{
    static std::shared_ptr<ITextMeasurer> measurer;
    return measurer;
}

// Expects what stands between the angle brackets. A leading slash is dropped so closing tags match
// too, and the name ends at the first '=' or space: "size=20" gives "size". The comparison is
// case-sensitive.
bool IsTag(std::string_view tag)
{
    static constexpr std::string_view names[] = {"color", "a", "b", "i", "size"};
    if (!tag.empty() && tag.front() == '/') tag.remove_prefix(1);
    const auto end = tag.find_first_of("= ");
    const auto name = tag.substr(0, end);
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

// Width of one line by the fallback rule: ASCII half an em, everything else (CJK) a full em.
float LineWidth(std::string_view line, float em)
{
    float width = 0.0f;
    for (unsigned char c : line) {
        if (c < 0x80) width += em * 0.5f;
        else if ((c & 0xC0) != 0x80) width += em; // lead byte of a multi-byte character
    }
    return width;
}

Vector2 FallbackMeasure(const Text& text, float maxWidth)
{
    const std::string plain = text.richText ? Text::StripTags(text.text()) : text.text();
    const float em = static_cast<float>(text.fontSize);
    float width = 0.0f;
    float lines = 0.0f;
    std::size_t start = 0;
    // Runs at least once, so an empty text is one line high, and a trailing line feed adds an
    // empty line.
    while (true) {
        const auto end = plain.find('\n', start);
        const float w =
            LineWidth(std::string_view(plain).substr(start, end == std::string::npos ? end : end - start), em);
        width = std::max(width, w);
        // With a font size of 30, ten ASCII letters are 150 wide; at a maxWidth of 100 that is
        // ceil(1.5), so two lines. Word boundaries play no part in this estimate.
        lines += maxWidth > 0.0f && w > maxWidth ? std::ceil(w / maxWidth) : 1.0f;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    if (maxWidth > 0.0f) width = std::min(width, maxWidth);
    return {width, lines * em * text.lineSpacing};
}

Vector2 Measure(const Text& text, float maxWidth)
{
    return Measurer() ? Measurer()->Measure(text, maxWidth) : FallbackMeasure(text, maxWidth);
}

} // namespace

// The first label built may trigger the reading of the theme, since Body loads the sheet on
// demand.
Text::Text() : color(TextStyleSheet::Body().color), fontSize(TextStyleSheet::Body().fontSize) {}

void Text::ApplyStyle()
{
    if (style.empty()) return;
    const NamedTextStyle* named = TextStyleSheet::Find(style);
    if (!named) {
        Log(LogLevel::Warn, "text style '" + style + "' is not in the theme");
        return;
    }
    color = named->color;
    fontSize = named->fontSize;
}

float Text::preferredWidth() const { return Measure(*this, 0.0f).x; }

float Text::preferredHeight() const
{
    // A width of 0 tells Measure not to wrap; a label without a game object has no rectangle and
    // is measured that way too.
    const float width = wrap && gameObject() ? gameObject()->RectSize().x : 0.0f;
    return Measure(*this, width).y;
}

// Passing null brings the fallback rule back.
void Text::SetMeasurer(std::shared_ptr<ITextMeasurer> measurer) { Measurer() = std::move(measurer); }

std::string Text::StripTags(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            const auto close = text.find('>', i);
            // Only a known tag is dropped; any other '<' is copied as text. In "a < b <b>c</b>"
            // the first '<' pairs with the first '>', but the name between them is empty, so it
            // stays and the result is "a < b c".
            if (close != std::string_view::npos && IsTag(text.substr(i + 1, close - i - 1))) {
                i = close;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

void Text::Declare(FieldList& f)
{
    f.Add("text", &Text::text_);
    f.Add("color", &Text::color);
    f.Add("fontSize", &Text::fontSize);
    f.Add("style", &Text::style, &Text::ApplyStyle);
    f.Add("alignment", &Text::alignment);
    f.Add("wrap", &Text::wrap);
    f.Add("richText", &Text::richText);
    f.Add("lineSpacing", &Text::lineSpacing);
    f.Add("raycastTarget", &Text::raycastTarget);
}

} // namespace Engine
