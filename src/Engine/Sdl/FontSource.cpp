/*
 * Picks the path of the font file for the game's text by trying sources from cheapest to dearest.
 * ChooseFont takes the player's setting, then the path remembered from an earlier search, and only
 * then runs FindCjkFont, whose answer it writes back to the settings for the next start. Both
 * functions return nullopt when nothing usable turns up.
 */
#include "Engine/Sdl/FontSource.h"

#include <filesystem>
#include <memory>

#include <fontconfig/fontconfig.h>

#include "Engine/Log.h"
#include "Engine/Settings.h"

namespace Engine::Sdl {

std::optional<std::string> FindCjkFont()
{
    if (!FcInit()) return std::nullopt;
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(
        FcNameParse(reinterpret_cast<const FcChar8*>(":lang=zh-cn")), FcPatternDestroy);
    if (!pattern) return std::nullopt;
    std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(FcObjectSetBuild(FC_FILE, FC_STYLE, nullptr),
                                                                        FcObjectSetDestroy);
    std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> fonts(FcFontList(nullptr, pattern.get(), objects.get()),
                                                                  FcFontSetDestroy);
    if (!fonts) return std::nullopt;
    std::optional<std::string> best;
    // With paths A-Mono, B-Mono and C, A-Mono is taken first, B-Mono is passed over, and C
    // replaces it and ends the loop; A-Mono is the answer only if no C follows.
    for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
        // The string belongs to the font set, which is destroyed on return, hence the copy.
        const std::string path(reinterpret_cast<const char*>(file));
        // A regular, proportional face reads best; otherwise take the first one met.
        const bool mono = path.find("Mono") != std::string::npos || path.find("mono") != std::string::npos;
        if (!best || !mono) best = path;
        if (!mono) break;
    }
    return best;
}

std::optional<std::string> ChooseFont()
{
    // With an error code given, is_regular_file reports an unreadable path as false instead of
    // throwing.
    std::error_code ec;
    const std::string chosen = Settings::GetString(FontPathSetting);
    if (!chosen.empty()) {
        if (std::filesystem::is_regular_file(chosen, ec)) return chosen;
        Log(LogLevel::Warn, "font '" + chosen + "' of the setting FontPath does not exist; looking for a Chinese font");
    }
    // Asking fontconfig parses its whole configuration, a large share of every start: the file it
    // answered is kept and asked for again only once it is gone.
    const std::string found_before = Settings::GetString(FoundFontSetting);
    if (!found_before.empty() && std::filesystem::is_regular_file(found_before, ec)) return found_before;
    auto found = FindCjkFont();
    if (!found) {
        Log(LogLevel::Error, "no font covering Chinese was found; texts will not be drawn");
        return found;
    }
    // Only a success is remembered, so after a failure the next call searches again.
    Settings::SetString(FoundFontSetting, *found);
    Settings::Save();
    return found;
}

} // namespace Engine::Sdl
