/*
 * Checks that StorageTool::DefaultPath takes its directory from VELMORA_DATA, creates it when
 * absent and ends it in one slash, whether or not the variable already has one.
 */
#include "Code/Tool/StorageTool.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(StorageToolTest, DefaultPathIsTheDataDirectoryEndingInSlash)
{
    const char* old = std::getenv("VELMORA_DATA");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string keep = old ? old : "";
    const fs::path dir = fs::path(::testing::TempDir()) / ("velmora-storage-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    for (const std::string& env : {dir.string(), dir.string() + "/"}) {
        ::setenv("VELMORA_DATA", env.c_str(), 1);
        EXPECT_EQ(StorageTool::DefaultPath(), dir.string() + "/") << env;
        EXPECT_TRUE(fs::is_directory(dir));
    }
    if (old) ::setenv("VELMORA_DATA", keep.c_str(), 1);
    else ::unsetenv("VELMORA_DATA");
    fs::remove_all(dir);
}
