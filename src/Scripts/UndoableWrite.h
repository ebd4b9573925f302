#pragma once
// A file of the data directory replaced so that the replacement can be taken back: the old file
// stays under a second name (a hard link, else a copy) until the write is kept or undone. A save
// replaces its slot's file before the settings store takes the game, and a store that then
// refuses must leave the file as it was: a file holding a game no summary describes would be
// read whenever the store lacks the slot's data. A kill before Keep leaves the second name, which
// the start-up's removal of stale temporaries takes.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class UndoableWrite {
public:
    // Replaces the file (Engine::Files::Write); nothing when it could not be, the file as it was
    // (logged).
    static std::optional<UndoableWrite> Write(const std::string& name, std::string_view bytes);

    // The new content stays and the old one goes.
    void Keep() const;
    // The old content comes back; a file that did not exist is removed (failures logged).
    void Undo() const;

private:
    UndoableWrite(std::string name, std::filesystem::path path, std::optional<std::filesystem::path> before)
        : name_(std::move(name)), path_(std::move(path)), before_(std::move(before))
    {}

    std::string name_;
    std::filesystem::path path_;
    // Where the old content is kept; nothing when there was no file.
    std::optional<std::filesystem::path> before_;
};
