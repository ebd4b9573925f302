#pragma once
// The look shared by every screen, read from res/Theme/theme.json: colours, font sizes and the
// box styles that images name as their sprite ("Theme/panel", "Theme/button"), so panels,
// buttons and inputs look alike everywhere. Missing entries keep the built-in values.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Color.h"

namespace Engine::Sdl {

struct BoxStyle {
    Color fill = Color::White();
    Color border = Color::Clear();
    float borderWidth = 0.0f;
};

struct Theme {
    Color background{0.957f, 0.937f, 0.902f, 1.0f};
    Color letterbox{0.137f, 0.133f, 0.165f, 1.0f};
    Color text{0.231f, 0.227f, 0.212f, 1.0f};
    Color caret{0.176f, 0.424f, 0.875f, 1.0f};
    Color composition{0.176f, 0.424f, 0.875f, 1.0f};
    Color pressedTint{0.79f, 0.76f, 0.71f, 1.0f};
    Color disabledTint{0.65f, 0.65f, 0.65f, 0.7f};
    Color focusBorder{0.176f, 0.424f, 0.875f, 1.0f};
    // Labels whose font size is 0 or less take fontNormal; option lists take fontOption.
    std::int32_t fontNormal = 30;
    std::int32_t fontOption = 30;
    std::map<std::string, BoxStyle, std::less<>> styles;
    float dropdownItemHeight = 64.0f;
    Color dropdownText{0.231f, 0.227f, 0.212f, 1.0f};
    std::int32_t dropdownMaxItems = 8;

    // The style a sprite name stands for ("Theme/panel"); nothing for other sprites.
    const BoxStyle* StyleOf(std::string_view sprite) const;
    BoxStyle Style(std::string_view name) const;

    // Parses a theme file; entries of the wrong kind are logged and skipped.
    static Theme Parse(std::string_view json);
    // res/Theme/theme.json, or the built-in look when it is missing or malformed (logged).
    static Theme Load();
};

} // namespace Engine::Sdl
