#pragma once
// The rich-text tags of labels: <color=#RRGGBB[AA]> or a colour name, <b>, <i>, <size=n> and
// <a href=name>, each closed by its </tag>. A tag that is not one of these, or a closing tag
// without its opening one, stays in the text as written.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Color.h"

namespace Engine::Sdl {

struct TextStyle {
    Color color = Color::Black();
    std::int32_t size = 30;
    bool bold = false;
    bool italic = false;
    std::string link;
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct TextRun {
    std::u32string text;
    TextStyle style;
};

// Splits text into runs of one style; without rich text the whole text is one run.
std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base, bool richText);

// UTF-8 to code points; a malformed sequence gives U+FFFD for its first byte.
std::u32string DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t cp);

} // namespace Engine::Sdl
