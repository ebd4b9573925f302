#pragma once
// Gives the running test a data directory of its own (settings store, word cache, saves), below
// the program's, so that tests run in parallel processes never share files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Engine/Files.h"

inline void UseOwnDataDirectory()
{
    static const std::filesystem::path base = Engine::Files::DataDirectory();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path dir = base / "own" / (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    ::setenv("VELMORA_DATA", dir.c_str(), 1);
}
