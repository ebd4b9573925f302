#pragma once
// The resource root is the process's: a test that sets one holds a RootGuard, which gives back
// the root it found when the test ends, so that no test runs on a root another left behind. A
// test binary may run from a build tree outside the checkout, where the program's own search
// finds no "res", so a test that reads the shipped resources names them itself.
#include <filesystem>
#include <utility>

#include "Engine/Resources.h"

inline std::filesystem::path ShippedResources() { return std::filesystem::path(VELMORA_SOURCE_DIR) / "res"; }

class RootGuard {
public:
    explicit RootGuard(std::filesystem::path root) : previous_(Engine::Resources::Root())
    {
        Engine::Resources::SetRoot(std::move(root));
    }
    ~RootGuard() { Engine::Resources::SetRoot(previous_); }
    RootGuard(const RootGuard&) = delete;
    RootGuard& operator=(const RootGuard&) = delete;

private:
    std::filesystem::path previous_;
};
