/*
 * Writes a file in a way that can be taken back. Write sets the old file aside under a temporary
 * name before writing; afterwards Keep deletes that copy, or Undo puts it back.
 */
#include "Scripts/UndoableWrite.h"

#include <system_error>

#include "Engine/Files.h"
#include "OtherSDK/LogTool.h"

namespace fs = std::filesystem;

std::optional<UndoableWrite> UndoableWrite::Write(const std::string& name, std::string_view bytes)
{
    const std::optional<fs::path> path = Engine::Files::Resolve(name);
    if (!path) return std::nullopt;
    std::error_code error;
    std::optional<fs::path> before;
    if (fs::is_regular_file(*path, error)) {
        // A temporary's name, so that one left by a kill is removed at the next start.
        before = Engine::Files::TemporaryName(*path, "before");
        // A hard link cannot be created over an existing name, so a leftover goes first.
        fs::remove(*before, error);
        // A link avoids copying the data, but needs Files::Write to replace the file: writing into
        // it in place would change the kept one too.
        fs::create_hard_link(*path, *before, error);
        if (error) fs::copy_file(*path, *before, fs::copy_options::overwrite_existing, error);
        if (error) {
            LogTool::Error("UndoableWrite: cannot keep the old " + name + " (" + error.message() + ")");
            return std::nullopt;
        }
    }
    if (!Engine::Files::Write(name, bytes)) {
        if (before) fs::remove(*before, error);
        return std::nullopt;
    }
    return UndoableWrite(name, *path, std::move(before));
}

void UndoableWrite::Keep() const
{
    std::error_code error;
    if (before_) fs::remove(*before_, error);
}

void UndoableWrite::Undo() const
{
    std::error_code error;
    // Without before_ there was no earlier file, so undoing means deleting the new one.
    if (before_) fs::rename(*before_, path_, error);
    else fs::remove(path_, error);
    if (error) LogTool::Error("UndoableWrite: cannot put back the old " + name_ + " (" + error.message() + ")");
}
