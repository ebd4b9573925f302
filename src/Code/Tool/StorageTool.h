#pragma once
// Where the game keeps its own files: saves, the word cache, the framework's files.

#include <string>

class StorageTool {
public:
    StorageTool() = delete;

    // The game's data directory (created when missing), ending in "/", so that callers append a
    // file name directly. Evaluated on every call.
    static std::string DefaultPath();
};
