#pragma once
// The settings store: integers and strings under text keys, kept in an SQLite database in the
// game's data directory. Changes stay in memory until Save(), which writes them all in one
// transaction, so a crash during a save leaves the previous values; SaveWith writes changes of its
// own along with them and shows those only once they are written. Safe to use from several
// threads (the save worker commits saved games while the frame thread reads).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Settings {

// Reads see pending changes. A key holds one kind: GetInt of a key that holds a string answers
// the fallback, and so does GetString of an integer key.
bool HasKey(std::string_view key);
std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = {});
// The length of the string under key, without copying it; 0 for an integer key, nothing when the
// key is absent.
std::optional<std::size_t> StringSize(std::string_view key);
void SetInt(std::string_view key, std::int32_t value);
void SetString(std::string_view key, std::string_view value);
// A change a save carries of its own: the string to set under key, or nothing to delete the key.
struct Change {
    std::string key;
    std::optional<std::string> value;
};
// Writes every pending change (a pending DeleteAll first) and then the given changes, in one
// transaction, and shows the given changes to reads only once it is committed. False (and logged)
// when the store could not be written: the given changes are then neither visible nor pending, so
// no later save writes them, the pending ones stay pending for the next save, and the store reads
// as it did before.
bool SaveWith(const std::vector<Change>& changes);
void DeleteKey(std::string_view key);
void DeleteAll();
// Writes every pending change; false (and logged) when the store could not be written, the
// changes then pending for the next save.
bool Save();

// Opens the store at path (tests and the shell call this; the default is the data directory's
// "settings.db", opened on first use). Pending changes of a previously open store are dropped.
void Open(const std::filesystem::path& path);

} // namespace Engine::Settings
