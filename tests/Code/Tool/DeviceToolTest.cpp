#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "Code/Tool/DeviceTool.h"
#include "Engine/Settings.h"

namespace {

// Each test gets a settings store of its own in a fresh directory.
class DeviceToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() / ("velmora-devicetool-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Engine::Settings::Open(dir / "settings.db");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
};

} // namespace

TEST_F(DeviceToolTest, CodeIsStoredOnceAndKeptAcrossRuns)
{
    const std::string code = DeviceTool::UniqueCode();
    EXPECT_EQ(code.size(), 32u);
    EXPECT_EQ(Engine::Settings::GetString("DeviceTool.UniqueIdent"), code);
    // The store was flushed: a new run reads the same code from disk.
    Engine::Settings::Open(dir / "settings.db");
    EXPECT_EQ(DeviceTool::UniqueCode(), code);
    // Once stored, the code no longer follows the platform's identifier.
    Engine::Settings::DeleteKey("Engine.DeviceIdent");
    EXPECT_EQ(DeviceTool::UniqueCode(), code);
}

TEST_F(DeviceToolTest, PlatformLayerCodeWinsAndIsNotCopied)
{
    Engine::Settings::SetString("DeviceTool.UniqueIdent", "own");
    EXPECT_EQ(DeviceTool::UniqueCode(), "own");
    Engine::Settings::DeleteKey("DeviceTool.UniqueIdent");
    Engine::Settings::SetString("Talvek.UniqueKey", "platform-code");
    EXPECT_EQ(DeviceTool::UniqueCode(), "platform-code");
    EXPECT_FALSE(Engine::Settings::HasKey("DeviceTool.UniqueIdent"));
}
