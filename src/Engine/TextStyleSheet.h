#pragma once
// The named text styles of the theme ("textStyles" in res/Theme/theme.json): the colour and size
// a label takes when its template names a style instead of restating them, so that body text,
// titles, captions, warnings and button labels look alike everywhere. "body" is every label's
// default. Read on first use (again when the resource root changes); a missing or malformed
// file keeps the built-in sheet.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "Engine/Color.h"

namespace Engine {

struct NamedTextStyle {
    Color color;
    std::int32_t fontSize = 30;
};

class TextStyleSheet {
public:
    // The style of that name; nullptr when the sheet has none.
    static const NamedTextStyle* Find(std::string_view name);
    // The "body" style, which labels start with.
    static const NamedTextStyle& Body();
    // Every style, by name (for checks over the templates).
    static const std::map<std::string, NamedTextStyle, std::less<>>& All();
    // Reads a theme file's "textStyles"; entries of the wrong kind are logged and skipped.
    static std::map<std::string, NamedTextStyle, std::less<>> Parse(std::string_view json);
};

} // namespace Engine
