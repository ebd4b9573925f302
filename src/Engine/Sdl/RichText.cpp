/*
 * Splits tagged label text into runs of one style and converts between UTF-8 and code points.
 * ParseRichText walks the bytes once and gathers plain text in a pending buffer, while ApplyOpen
 * and ClosingTag judge what stands between '<' and '>'. Each opened tag saves the style before it
 * on a stack, from which its closing tag restores it. The buffer is flushed before every style
 * change, because a flush stamps its text with the current style.
 */
#include "Engine/Sdl/RichText.h"

#include <array>
#include <optional>
#include <utility>

#include <charconv>

namespace Engine::Sdl {
namespace {

std::optional<Color> NamedColor(std::string_view name)
{
    static constexpr std::array<std::pair<std::string_view, Color>, 11> names{{
        {"black", {0, 0, 0, 1}},
        {"white", {1, 1, 1, 1}},
        {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 1, 0, 1}},
        {"orange", {1, 0.647f, 0, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"cyan", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},
    }};
    for (const auto& [n, c] : names)
        if (n == name) return c;
    // Names match exactly and in lower case; anything else must be a hex colour, or the tag is
    // refused and stays in the text.
    return Color::FromHex(name);
}

std::string_view Unquote(std::string_view v)
{
    // The size check keeps a single quote character from counting as both ends. Quotes that do not
    // match stay part of the value.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

enum class Tag { Color, Bold, Italic, Size, Link };

// One entry of the stack of open tags. It holds the whole earlier style, so restoring it also
// undoes every tag opened inside this one.
struct Open {
    Tag tag;
    TextStyle before;
};

// Applies an opening tag to style; false when the tag is not one of ours.
bool ApplyOpen(std::string_view body, TextStyle& style, Tag& tag)
{
    if (body == "b") {
        tag = Tag::Bold;
        style.bold = true;
        return true;
    }
    if (body == "i") {
        tag = Tag::Italic;
        style.italic = true;
        return true;
    }
    const auto eq = body.find('=');
    if (eq == std::string_view::npos) return false;
    const auto name = body.substr(0, eq);
    const auto value = Unquote(body.substr(eq + 1));
    if (name == "color") {
        const auto c = NamedColor(value);
        if (!c) return false;
        tag = Tag::Color;
        style.color = *c;
        return true;
    }
    if (name == "size") {
        std::int32_t n = 0;
        // The end check refuses trailing characters: "30px" stops at the p, so the tag is no size
        // tag. A number too large for 32 bits sets ec and is refused too.
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
        if (ec != std::errc() || end != value.data() + value.size() || n <= 0) return false;
        tag = Tag::Size;
        style.size = n;
        return true;
    }
    if (name == "a href") {
        // An empty link is what text outside a link has by default, so a link tag has to name
        // something.
        if (value.empty()) return false;
        tag = Tag::Link;
        style.link = std::string(value);
        return true;
    }
    return false;
}

std::optional<Tag> ClosingTag(std::string_view body)
{
    if (body == "/color") return Tag::Color;
    if (body == "/b") return Tag::Bold;
    if (body == "/i") return Tag::Italic;
    if (body == "/size") return Tag::Size;
    if (body == "/a") return Tag::Link;
    return std::nullopt;
}

} // namespace

// The first byte holds the length and the top bits, each later byte six more: U+20AC takes the
// third branch and gives E2 82 AC. Expects a code point up to U+10FFFF.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::u32string DecodeUtf8(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // A continuation byte (0x80 to 0xBF) cannot start a character, so it gets length 0 and is
        // replaced below.
        std::size_t len = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        char32_t cp = len == 1 ? lead : len == 2 ? lead & 0x1F : len == 3 ? lead & 0x0F : lead & 0x07;
        // Checked before the loop, so that a character cut off at the end of the text is not read
        // past it.
        bool ok = len > 0 && i + len <= text.size();
        for (std::size_t k = 1; ok && k < len; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            ok = (c & 0xC0) == 0x80;
            cp = cp << 6 | (c & 0x3F);
        }
        if (!ok) {
            out += U'\uFFFD';
            // Only the first byte is skipped, so a good character after a broken one survives: E2
            // 41 gives U+FFFD and then A.
            ++i;
            continue;
        }
        out += cp;
        i += len;
    }
    return out;
}

std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base, bool richText)
{
    std::vector<TextRun> runs;
    TextStyle style = base;
    std::vector<Open> open;
    std::string pending;
    // Runs of equal style are merged, so a<b></b>c gives one run, "ac". Flushes happen only at
    // tags and at the end, and '<' and '>' are single bytes in UTF-8, so no character is split
    // between runs.
    auto flush = [&] {
        if (pending.empty()) return;
        if (!runs.empty() && runs.back().style == style) runs.back().text += DecodeUtf8(pending);
        else runs.push_back({DecodeUtf8(pending), style});
        pending.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (richText && text[i] == '<') {
            const auto close = text.find('>', i);
            if (close != std::string_view::npos) {
                const auto body = text.substr(i + 1, close - i - 1);
                // The tag is applied to a copy, since the text gathered so far still has to be
                // flushed in the old style.
                TextStyle next = style;
                Tag tag{};
                if (ApplyOpen(body, next, tag)) {
                    flush();
                    open.push_back({tag, style});
                    style = next;
                    i = close;
                    continue;
                }
                if (const auto closing = ClosingTag(body)) {
                    // Closes the innermost open tag of its kind, with everything opened inside it.
                    for (auto it = open.rbegin(); it != open.rend(); ++it) {
                        if (it->tag != *closing) continue;
                        flush();
                        style = it->before;
                        // std::next(it).base() is the forward iterator to the entry it points at,
                        // so that entry and all above it go.
                        open.erase(std::next(it).base(), open.end());
                        i = close;
                        break;
                    }
                    // When no open tag matched, i still stands at the '<', which is then added as
                    // text like any other byte.
                    if (i == close) continue;
                }
            }
        }
        pending += text[i];
    }
    flush();
    return runs;
}

} // namespace Engine::Sdl
