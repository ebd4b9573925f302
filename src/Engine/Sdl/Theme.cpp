/*
 * Turns the theme's JSON text into a Theme and looks up box styles by name. Load fetches the text
 * and hands it to Parse, which starts from the built-in values and overwrites only what the
 * readers accept. Syntax errors leave Parse as exceptions, and Load answers them with a default
 * Theme.
 */
#include "Engine/Sdl/Theme.h"

#include <nlohmann/json.hpp>

#include "Engine/Log.h"
#include "Engine/Resources.h"

namespace Engine::Sdl {
namespace {

using Json = nlohmann::json;

void ReadColor(const Json& obj, const char* key, Color& out)
{
    const auto it = obj.find(key);
    if (it == obj.end()) return;
    // A value that isn't a string takes the same path as an unreadable colour: a warning, with out
    // unchanged.
    if (const auto c = it->is_string() ? Color::FromHex(it->get<std::string>()) : std::nullopt) out = *c;
    else Log(LogLevel::Warn, std::string("theme: '") + key + "' is not a colour");
}

template <typename N>
void ReadNumber(const Json& obj, const char* key, N& out)
{
    const auto it = obj.find(key);
    if (it == obj.end()) return;
    // A fraction read into an integer field is truncated, so 30.7 becomes 30.
    if (it->is_number()) out = it->get<N>();
    else Log(LogLevel::Warn, std::string("theme: '") + key + "' is not a number");
}

const Json& Section(const Json& root, const char* key)
{
    // Static because a reference to it is returned; a missing or non-object section then reads as
    // one without keys.
    static const Json empty = Json::object();
    const auto it = root.find(key);
    return it != root.end() && it->is_object() ? *it : empty;
}

} // namespace

const BoxStyle* Theme::StyleOf(std::string_view sprite) const
{
    constexpr std::string_view prefix = "Theme/";
    if (!sprite.starts_with(prefix)) return nullptr;
    // "Theme/panel" looks up "panel". The returned pointer refers into the map, so it lasts only
    // as long as that entry.
    const auto it = styles.find(sprite.substr(prefix.size()));
    return it == styles.end() ? nullptr : &it->second;
}

BoxStyle Theme::Style(std::string_view name) const
{
    const auto it = styles.find(name);
    return it == styles.end() ? BoxStyle{} : it->second;
}

Theme Theme::Parse(std::string_view json)
{
    Theme t;
    const Json root = Json::parse(json);
    const Json& colors = Section(root, "colors");
    ReadColor(colors, "background", t.background);
    ReadColor(colors, "letterbox", t.letterbox);
    ReadColor(colors, "text", t.text);
    ReadColor(colors, "caret", t.caret);
    ReadColor(colors, "composition", t.composition);
    ReadColor(colors, "pressedTint", t.pressedTint);
    ReadColor(colors, "disabledTint", t.disabledTint);
    ReadColor(root, "focusBorder", t.focusBorder);
    const Json& sizes = Section(root, "fontSizes");
    ReadNumber(sizes, "normal", t.fontNormal);
    ReadNumber(sizes, "option", t.fontOption);
    for (const auto& [name, s] : Section(root, "styles").items()) {
        if (!s.is_object()) continue;
        // Fresh for each entry, so omitted keys get BoxStyle's defaults, not the previous style's
        // values.
        BoxStyle box;
        ReadColor(s, "fill", box.fill);
        ReadColor(s, "border", box.border);
        ReadNumber(s, "borderWidth", box.borderWidth);
        t.styles[name] = box;
    }
    const Json& dd = Section(root, "dropdown");
    ReadNumber(dd, "itemHeight", t.dropdownItemHeight);
    ReadNumber(dd, "maxItems", t.dropdownMaxItems);
    ReadColor(dd, "text", t.dropdownText);
    return t;
}

Theme Theme::Load()
{
    const auto text = Resources::LoadText("Theme/theme");
    if (!text) {
        Log(LogLevel::Warn, "theme: res/Theme/theme.json not found; using the built-in look");
        return {};
    }
    try {
        return Parse(*text);
    } catch (const std::exception& e) {
        Log(LogLevel::Error, std::string("theme: res/Theme/theme.json is malformed: ") + e.what());
        return {};
    }
}

} // namespace Engine::Sdl
