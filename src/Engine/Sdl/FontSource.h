#pragma once
// Which font file the game's text uses: the file named by the setting "FontPath" when it
// exists, else the first font fontconfig knows that covers simplified Chinese (remembered under
// "Engine.FoundFont" and reused while that file exists).
#include <optional>
#include <string>

namespace Engine::Sdl {

inline constexpr const char* FontPathSetting = "FontPath";
inline constexpr const char* FoundFontSetting = "Engine.FoundFont";

std::optional<std::string> FindCjkFont();
// The setting's file when it exists, else the remembered FindCjkFont() answer when that file still
// exists, else FindCjkFont() (remembered and saved); logs a missing setting file or that none exists.
std::optional<std::string> ChooseFont();

} // namespace Engine::Sdl
