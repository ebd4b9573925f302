#include "Engine/Settings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <signal.h>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
namespace Settings = Engine::Settings;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::path(::testing::TempDir()) / ("velmora-settings-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = dir / "settings.db";
        Settings::Open(path);
    }
    void TearDown() override
    {
        Settings::Open(dir / "closed.db");
        fs::remove_all(dir);
    }
    // Reopening drops what is in memory, so reads then show only what reached the disk.
    void Reopen()
    {
        Settings::Open(dir / "other.db");
        Settings::Open(path);
    }

    fs::path dir;
    fs::path path;
};

} // namespace

TEST_F(SettingsTest, SavedValuesSurviveAReopenAndUnsavedOnesDoNot)
{
    const std::string text("学校\0名", 10);
    Settings::SetInt("GameSpeed", -2147483647 - 1);
    Settings::SetString("Save1", text);
    Settings::SetInt("Gone", 1);
    ASSERT_TRUE(Settings::Save());
    Settings::DeleteKey("Gone");
    Settings::SetInt("Unsaved", 5);
    Settings::SetInt("GameSpeed", 2);
    ASSERT_TRUE(Settings::Save());
    Settings::SetInt("GameSpeed", 9);
    Settings::SetInt("Pending", 1);

    Reopen();
    EXPECT_EQ(Settings::GetInt("GameSpeed"), 2);
    EXPECT_EQ(Settings::GetString("Save1"), text);
    EXPECT_EQ(Settings::GetInt("Unsaved"), 5);
    EXPECT_FALSE(Settings::HasKey("Gone"));
    EXPECT_FALSE(Settings::HasKey("Pending"));
}

TEST_F(SettingsTest, ReadsSeePendingChangesAndKeepKindsApart)
{
    Settings::SetInt("n", 7);
    Settings::SetString("s", "7");
    EXPECT_TRUE(Settings::HasKey("n"));
    EXPECT_EQ(Settings::GetInt("n", -1), 7);
    EXPECT_EQ(Settings::GetString("n", "fallback"), "fallback");
    EXPECT_EQ(Settings::GetInt("s", -1), -1);
    EXPECT_EQ(Settings::GetString("s"), "7");
    EXPECT_EQ(Settings::GetInt("missing", 3), 3);
    EXPECT_EQ(Settings::GetString("missing"), "");
    EXPECT_EQ(Settings::StringSize("s"), 1u);
    EXPECT_EQ(Settings::StringSize("n"), 0u);
    EXPECT_EQ(Settings::StringSize("missing"), std::nullopt);
    // Replacing a value may change its kind.
    Settings::SetString("n", "now text");
    EXPECT_EQ(Settings::GetString("n"), "now text");
    EXPECT_EQ(Settings::StringSize("n"), 8u);
    EXPECT_EQ(Settings::GetInt("n", -1), -1);
}

TEST_F(SettingsTest, DeleteAllClearsTheStoreButKeepsLaterSets)
{
    Settings::SetInt("a", 1);
    Settings::SetInt("b", 2);
    ASSERT_TRUE(Settings::Save());
    Settings::DeleteAll();
    EXPECT_FALSE(Settings::HasKey("a"));
    Settings::SetInt("c", 3);
    ASSERT_TRUE(Settings::Save());
    Reopen();
    EXPECT_FALSE(Settings::HasKey("a"));
    EXPECT_FALSE(Settings::HasKey("b"));
    EXPECT_EQ(Settings::GetInt("c"), 3);
}

TEST_F(SettingsTest, SaveThatCannotWriteReportsFalseAndKeepsTheChangesForLater)
{
    Settings::SetInt("kept", 1);
    ASSERT_TRUE(Settings::Save());
    // Another connection holds the database locked.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    Settings::SetInt("kept", 2);
    EXPECT_FALSE(Settings::Save());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_EQ(Settings::GetInt("kept"), 2);
    ASSERT_TRUE(Settings::Save());
    Reopen();
    EXPECT_EQ(Settings::GetInt("kept"), 2);
}

// A set written on its own: refused by a locked database it leaves no trace, neither to reads nor
// to the next save; written, it replaces older changes of its keys, a pending clear does not
// delete it, and other pending changes stay unwritten.
TEST_F(SettingsTest, SavedStringsAreShownOnlyOnceWritten)
{
    Settings::SetString("Save1", "old");
    ASSERT_TRUE(Settings::Save());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(Settings::SaveStrings({{"Save1", "new"}, {"Data1", "new"}}));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(Settings::GetString("Save1"), "old");
    EXPECT_FALSE(Settings::HasKey("Data1"));
    ASSERT_TRUE(Settings::Save());
    Reopen();
    EXPECT_EQ(Settings::GetString("Save1"), "old");
    EXPECT_FALSE(Settings::HasKey("Data1"));

    Settings::SetInt("Pending", 1);
    ASSERT_TRUE(Settings::SaveStrings({{"Save1", "new"}}));
    EXPECT_EQ(Settings::GetString("Save1"), "new");
    Reopen();
    EXPECT_EQ(Settings::GetString("Save1"), "new");
    EXPECT_FALSE(Settings::HasKey("Pending"));
    Settings::DeleteKey("Save1");
    ASSERT_TRUE(Settings::SaveStrings({{"Save1", "newer"}}));
    ASSERT_TRUE(Settings::Save());
    Reopen();
    EXPECT_EQ(Settings::GetString("Save1"), "newer");

    Settings::DeleteAll();
    ASSERT_TRUE(Settings::SaveStrings({{"Data1", "after the clear"}}));
    ASSERT_TRUE(Settings::Save());
    Reopen();
    EXPECT_FALSE(Settings::HasKey("Save1"));
    EXPECT_EQ(Settings::GetString("Data1"), "after the clear");
}

TEST_F(SettingsTest, ProcessKilledDuringASaveLeavesAWholeGenerationReadable)
{
    constexpr int keys = 3000;
    const auto fill = [](int generation) {
        for (int i = 0; i < keys; ++i) Settings::SetInt("k" + std::to_string(i), generation);
        Settings::SetString("text", std::string(4096, static_cast<char>('a' + generation % 26)));
    };
    fill(0);
    ASSERT_TRUE(Settings::Save());

    for (int round = 0; round < 4; ++round) {
        // The child must not inherit an open connection to the file it writes.
        Settings::Open(dir / "other.db");
        int pipeFd[2];
        ASSERT_EQ(::pipe(pipeFd), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Reports -g as a save of generation g begins and g once it is committed.
            ::close(pipeFd[0]);
            Settings::Open(path);
            for (int generation = Settings::GetInt("k0") + 1;; ++generation) {
                fill(generation);
                const int begin = -generation;
                if (::write(pipeFd[1], &begin, sizeof begin) != sizeof begin) ::_exit(3);
                if (!Settings::Save()) ::_exit(2);
                if (::write(pipeFd[1], &generation, sizeof generation) != sizeof generation) ::_exit(3);
            }
        }
        ::close(pipeFd[1]);
        const auto next = [&] {
            int g = 0;
            return ::read(pipeFd[0], &g, sizeof g) == static_cast<ssize_t>(sizeof g) ? g : 0;
        };
        // Time one save, then kill the child a quarter, half, ... of that time into the next.
        ASSERT_LT(next(), 0);
        const auto began = std::chrono::steady_clock::now();
        int committed = next();
        ASSERT_GT(committed, 0);
        const auto saveTime = std::chrono::steady_clock::now() - began;
        ASSERT_LT(next(), 0);
        std::this_thread::sleep_for(saveTime * (round + 1) / 5);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended on its own with " << status;
        for (int g; (g = next()) != 0;)
            if (g > 0) committed = g;
        ::close(pipeFd[0]);

        Settings::Open(path);
        const int generation = Settings::GetInt("k0", -1);
        EXPECT_TRUE(generation == committed || generation == committed + 1)
            << "read " << generation << " after commit " << committed;
        int mixed = 0;
        for (int i = 0; i < keys; ++i) mixed += Settings::GetInt("k" + std::to_string(i), -1) != generation;
        EXPECT_EQ(mixed, 0) << "a torn save in round " << round;
        EXPECT_EQ(Settings::GetString("text"), std::string(4096, static_cast<char>('a' + generation % 26)));
    }
}
