/*
 * Serves named text styles from one cached map, made of the built-in body style overlaid with what
 * the theme defines. Find, Body and All go through Sheet, which loads the map on first use and
 * again when the resource root differs. A reload replaces the whole map, so pointers and
 * references handed out earlier must not be kept across a change of root.
 */
#include "Engine/TextStyleSheet.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "Engine/Log.h"
#include "Engine/Resources.h"

namespace Engine {
namespace {

using Json = nlohmann::json;

constexpr const char* BodyName = "body";

std::map<std::string, NamedTextStyle, std::less<>> BuiltIn()
{
    return {{BodyName, {Color{0.231f, 0.227f, 0.212f, 1.0f}, 30}}};
}

std::map<std::string, NamedTextStyle, std::less<>> Read()
{
    auto styles = BuiltIn();
    if (const auto text = Resources::LoadText("Theme/theme")) {
        try {
            // Parse finishes before the first style is merged, so malformed JSON leaves the
            // built-in sheet whole. A theme entry called "body" replaces the built-in one.
            for (auto& [name, style] : TextStyleSheet::Parse(*text)) styles[name] = style;
        } catch (const std::exception& e) {
            Log(LogLevel::Error, std::string("theme: the text styles are malformed: ") + e.what());
        }
    }
    return styles;
}

// Read again only when the resource root moves (tests switch roots).
const std::map<std::string, NamedTextStyle, std::less<>>& Sheet()
{
    static std::filesystem::path root;
    static std::map<std::string, NamedTextStyle, std::less<>> sheet;
    static bool read = false;
    // The flag is needed besides the path comparison because root starts as an empty path, which
    // the resource root could equal.
    if (!read || Resources::Root() != root) {
        root = Resources::Root();
        sheet = Read();
        read = true;
    }
    return sheet;
}

} // namespace

const NamedTextStyle* TextStyleSheet::Find(std::string_view name)
{
    const auto& sheet = Sheet();
    // The transparent comparator std::less<> lets a string_view be looked up without building a
    // string.
    const auto it = sheet.find(name);
    return it == sheet.end() ? nullptr : &it->second;
}

// The result can be dereferenced unchecked because Read starts from the built-in body style and
// only adds or replaces entries.
const NamedTextStyle& TextStyleSheet::Body() { return *Find(BodyName); }

const std::map<std::string, NamedTextStyle, std::less<>>& TextStyleSheet::All() { return Sheet(); }

std::map<std::string, NamedTextStyle, std::less<>> TextStyleSheet::Parse(std::string_view json)
{
    std::map<std::string, NamedTextStyle, std::less<>> out;
    const Json root = Json::parse(json);
    const auto section = root.find("textStyles");
    if (section == root.end() || !section->is_object()) return out;
    for (const auto& [name, s] : section->items()) {
        const auto color = s.is_object() && s.contains("color") && s["color"].is_string()
                               ? Color::FromHex(s["color"].get<std::string>())
                               : std::nullopt;
        // The colour is set only when s is an object, so the lookups after it never run on another
        // kind of value. A size of 30 passes, while 30.5 or "30" is skipped.
        if (!color || !s.contains("fontSize") || !s["fontSize"].is_number_integer()) {
            Log(LogLevel::Warn, "theme: text style '" + name + "' needs a colour and a whole font size");
            continue;
        }
        out[name] = {*color, s["fontSize"].get<std::int32_t>()};
    }
    return out;
}

} // namespace Engine
