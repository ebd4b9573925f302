#pragma once
// Files in the game's data directory: saves, the word cache, the settings database. Names are
// relative to the directory (subfolders allowed), or absolute paths inside it; a name that would
// leave the directory is refused and logged. Failures answer false or nothing and are logged.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Files {

// VELMORA_DATA when set (tests), else $XDG_DATA_HOME/velmora, else ~/.local/share/velmora.
// Read on every call and created when missing.
std::filesystem::path DataDirectory();

// The path a name stands for, or nothing when it would leave the data directory.
std::optional<std::filesystem::path> Resolve(std::string_view name);

std::optional<std::string> Read(std::string_view name);
// Replaces the file atomically: the bytes go to a temporary file in the same folder, which is
// flushed to disk and renamed over the old one, and the folder is flushed too. A crash at any
// moment leaves either the old or the new content.
bool Write(std::string_view name, std::string_view bytes);
bool Exists(std::string_view name);
// True when the file is gone afterwards (also when it never existed).
bool Delete(std::string_view name);
// The name of a temporary beside target, ending in tail (six letters or digits): one a kill leaves
// behind is removed at the next start, as Write's own are.
std::filesystem::path TemporaryName(const std::filesystem::path& target, std::string_view tail);
// Removes the temporaries of writes that a kill cut short, anywhere in the data directory; call
// at start-up, before anything writes. Answers how many went.
int RemoveStaleTemporaries();

} // namespace Engine::Files
