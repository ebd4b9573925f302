#pragma once
// The settings store: integers and strings under text keys, kept in an SQLite database in the
// game's data directory. Changes stay in memory until Save(), which writes them all in one
// transaction, so a crash during a save leaves the previous values; SaveStrings writes a set of
// strings at once and shows them only once they are written. Safe to use from several
// threads (the save worker commits saved games while the frame thread reads).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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
// Writes the strings in a transaction of their own, leaving other pending changes pending, and
// shows them to reads only once it is committed. False (and logged) when the store could not be
// written: the strings are then neither visible nor pending, so no later save writes them, and
// the store reads as it did before.
bool SaveStrings(const std::vector<std::pair<std::string, std::string>>& values);
void DeleteKey(std::string_view key);
void DeleteAll();
// Writes every pending change; false (and logged) when the store could not be written.
bool Save();

// Opens the store at path (tests and the shell call this; the default is the data directory's
// "settings.db", opened on first use). Pending changes of a previously open store are dropped.
void Open(const std::filesystem::path& path);

} // namespace Engine::Settings
