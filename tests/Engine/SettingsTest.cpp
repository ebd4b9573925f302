#include "Engine/Settings.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <signal.h>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "HeldStore.h"

namespace fs = std::filesystem;
namespace Settings = Engine::Settings;

namespace {

// Makes every file write of SQLite's default file system fail while armed (the store reaches the
// disk through it).
namespace FailingWrites {

std::atomic<bool> armed{false};
sqlite3_syscall_ptr realWrite, realPwrite, realPwrite64;

ssize_t Write(int fd, const void* buf, size_t n)
{
    if (armed) return errno = EIO, -1;
    return reinterpret_cast<ssize_t (*)(int, const void*, size_t)>(realWrite)(fd, buf, n);
}
ssize_t Pwrite(int fd, const void* buf, size_t n, off_t at)
{
    if (armed) return errno = EIO, -1;
    return reinterpret_cast<ssize_t (*)(int, const void*, size_t, off_t)>(realPwrite)(fd, buf, n, at);
}
ssize_t Pwrite64(int fd, const void* buf, size_t n, off64_t at)
{
    if (armed) return errno = EIO, -1;
    return reinterpret_cast<ssize_t (*)(int, const void*, size_t, off64_t)>(realPwrite64)(fd, buf, n, at);
}

// Puts the failing calls in place once; armed or not, they pass through to the real ones.
void Arm(bool on)
{
    static const bool installed = [] {
        sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
        const auto install = [vfs](const char* name, sqlite3_syscall_ptr& real, sqlite3_syscall_ptr failing) {
            real = vfs->xGetSystemCall(vfs, name);
            if (real) vfs->xSetSystemCall(vfs, name, failing);
        };
        install("write", realWrite, reinterpret_cast<sqlite3_syscall_ptr>(&Write));
        install("pwrite", realPwrite, reinterpret_cast<sqlite3_syscall_ptr>(&Pwrite));
        install("pwrite64", realPwrite64, reinterpret_cast<sqlite3_syscall_ptr>(&Pwrite64));
        return true;
    }();
    (void)installed;
    armed = on;
}

} // namespace FailingWrites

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
    Settings::SetInt("kept", 2);
    {
        const HeldStore held(path);
        ASSERT_TRUE(held.held());
        EXPECT_FALSE(Settings::Save());
    }

    EXPECT_EQ(Settings::GetInt("kept"), 2);
    ASSERT_TRUE(Settings::Save());
    Reopen();
    EXPECT_EQ(Settings::GetInt("kept"), 2);
}

// Changes a save carries of its own (strings set, keys deleted): refused by a held database they
// leave no trace, neither to reads nor to the next save, while the changes pending before stay
// pending; written, they go in one commit with every pending change, after a pending clear, and
// win over pending changes of their keys.
TEST_F(SettingsTest, OwnChangesAreShownOnlyOnceWrittenWithThePendingOnes)
{
    Settings::SetString("Save1", "old");
    Settings::SetString("Data2", "kept");
    ASSERT_TRUE(Settings::Save());
    Settings::SetInt("Pending", 1);
    {
        const HeldStore held(path);
        ASSERT_TRUE(held.held());
        EXPECT_FALSE(Settings::SaveWith({{"Save1", "new"}, {"Data1", "new"}, {"Data2", std::nullopt}}));
    }
    EXPECT_EQ(Settings::GetString("Save1"), "old");
    EXPECT_FALSE(Settings::HasKey("Data1"));
    EXPECT_EQ(Settings::GetString("Data2"), "kept");
    EXPECT_EQ(Settings::GetInt("Pending"), 1);
    ASSERT_TRUE(Settings::Save());
    Reopen();
    EXPECT_EQ(Settings::GetString("Save1"), "old");
    EXPECT_FALSE(Settings::HasKey("Data1"));
    EXPECT_EQ(Settings::GetString("Data2"), "kept");
    EXPECT_EQ(Settings::GetInt("Pending"), 1);

    // A pending change left by a refused commit is written by the next save of a game's own.
    Settings::SetInt("Pending", 2);
    {
        const HeldStore held(path);
        ASSERT_TRUE(held.held());
        EXPECT_FALSE(Settings::Save());
    }
    ASSERT_TRUE(Settings::SaveWith({{"Save1", "new"}, {"Data2", std::nullopt}}));
    EXPECT_EQ(Settings::GetString("Save1"), "new");
    EXPECT_FALSE(Settings::HasKey("Data2"));
    Reopen();
    EXPECT_EQ(Settings::GetString("Save1"), "new");
    EXPECT_FALSE(Settings::HasKey("Data2"));
    EXPECT_EQ(Settings::GetInt("Pending"), 2);

    Settings::DeleteKey("Save1");
    Settings::SetString("Data2", "pending");
    ASSERT_TRUE(Settings::SaveWith({{"Save1", "newer"}, {"Data2", std::nullopt}}));
    Reopen();
    EXPECT_EQ(Settings::GetString("Save1"), "newer");
    EXPECT_FALSE(Settings::HasKey("Data2"));

    Settings::DeleteAll();
    ASSERT_TRUE(Settings::SaveWith({{"Data1", "after the clear"}}));
    EXPECT_FALSE(Settings::HasKey("Save1"));
    Reopen();
    EXPECT_FALSE(Settings::HasKey("Save1"));
    EXPECT_FALSE(Settings::HasKey("Pending"));
    EXPECT_EQ(Settings::GetString("Data1"), "after the clear");
}

// The database begins the transaction and then fails it: a write that a trigger (put on the table
// by another connection) refuses, or the commit, whose writes to the files fail. The store rolls
// the transaction back: it reads as it did, its own changes dropped and the pending ones still
// pending, the disk holds the old values, and the next save goes through.
TEST_F(SettingsTest, ATransactionThatFailsAfterItBeganIsRolledBack)
{
    Settings::SetInt("kept", 1);
    Settings::SetString("Save1", "old");
    ASSERT_TRUE(Settings::Save());
    const auto exec = [&](const char* sql) {
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(other, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(other);
    };
    struct Case {
        const char* what;
        std::function<void()> fail;
        std::function<void()> heal;
    };
    const Case cases[] = {
        {"a write refused",
         [&] { exec("CREATE TRIGGER refuse BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'refused'); END"); },
         [&] { exec("DROP TRIGGER refuse"); }},
        {"the commit refused", [] { FailingWrites::Arm(true); }, [] { FailingWrites::Arm(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings::SetInt("kept", 2);
        c.fail();
        EXPECT_FALSE(Settings::SaveWith({{"Save1", "new"}}));
        c.heal();
        EXPECT_EQ(Settings::GetString("Save1"), "old");
        EXPECT_EQ(Settings::GetInt("kept"), 2);
        // The database is free again: another connection writes and reads the old values.
        exec("INSERT OR REPLACE INTO settings(key, value) VALUES('other', 1)");
        ASSERT_TRUE(Settings::Save());
        Reopen();
        EXPECT_EQ(Settings::GetString("Save1"), "old");
        EXPECT_EQ(Settings::GetInt("kept"), 2);
        EXPECT_EQ(Settings::GetInt("other"), 1);
        Settings::SetInt("kept", 1);
        ASSERT_TRUE(Settings::Save());
    }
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
