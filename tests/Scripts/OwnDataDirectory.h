#pragma once
// Gives the running test a data directory of its own (settings store, word cache, saves), below
// the program's, so that tests never share files, whether they run in one process or in parallel
// ones. A fixture holds one as a member; the program's directory is back when the test ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Engine/Files.h"

class OwnDataDirectory {
public:
    OwnDataDirectory()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::filesystem::path dir = Base() / "own" / (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        ::setenv("VELMORA_DATA", dir.c_str(), 1);
    }
    ~OwnDataDirectory() { ::setenv("VELMORA_DATA", Base().c_str(), 1); }
    OwnDataDirectory(const OwnDataDirectory&) = delete;
    OwnDataDirectory& operator=(const OwnDataDirectory&) = delete;

private:
    static const std::filesystem::path& Base()
    {
        static const std::filesystem::path base = Engine::Files::DataDirectory();
        return base;
    }
};
