#pragma once
// Which font file the game's text uses: the file named by the setting "FontPath" when it
// exists, else the first font fontconfig knows that covers simplified Chinese.
#include <optional>
#include <string>

namespace Engine::Sdl {

inline constexpr const char* FontPathSetting = "FontPath";

std::optional<std::string> FindCjkFont();
// The setting's file when it exists, else FindCjkFont(); logs what it picked or that none exists.
std::optional<std::string> ChooseFont();

} // namespace Engine::Sdl
