#pragma once
// An RGBA colour with channels in [0, 1]; alpha 1 is opaque.
#include <optional>
#include <string_view>

namespace Engine {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    friend bool operator==(const Color&, const Color&) = default;

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // "#RRGGBB" or "#RRGGBBAA" (the form of colour tags and templates); nothing when malformed.
    static std::optional<Color> FromHex(std::string_view text);
};

} // namespace Engine
