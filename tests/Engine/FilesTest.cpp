/*
 * Exercises the file layer on a real directory: replacing and deleting files, clearing stale
 * temporaries, refusing names that lead outside, and choosing the data directory from the
 * environment. The fixture points VELMORA_DATA at a folder named after the process id and removes
 * it before and after each test. The last test stands apart from the fixture because it varies
 * that variable itself.
 */
#include "Engine/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
namespace Files = Engine::Files;

namespace {

// Sets or clears an environment variable for one scope.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name)
    {
        // Copied first, since setenv may invalidate what getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~EnvVar()
    {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class FilesTest : public ::testing::Test {
protected:
    // The order of these members matters: data is built from root, and env reads data, so each
    // must follow the one it uses.
    fs::path root = fs::path(::testing::TempDir()) / ("velmora-files-" + std::to_string(::getpid()));
    fs::path data = root / "data";
    EnvVar env{"VELMORA_DATA", data.c_str()};

    // The folder does not exist when a test begins, so the first Write has to create it together
    // with any subfolder such as slots.
    void SetUp() override { fs::remove_all(root); }
    void TearDown() override { fs::remove_all(root); }
};

} // namespace

TEST_F(FilesTest, WriteReplacesWholeFilesAndLeavesNoTemporaries)
{
    // The explicit length of 7 keeps the zero byte, which would otherwise end the literal after
    // "Save". The earlier content is longer, so a write that did not cut the file would leave a
    // tail.
    const std::string bytes("Save\0\xff\n", 7);
    ASSERT_TRUE(Files::Write("slots/Save1.txt", "old content that is longer"));
    ASSERT_TRUE(Files::Write("slots/Save1.txt", bytes));
    EXPECT_EQ(Files::Read("slots/Save1.txt"), bytes);
    EXPECT_TRUE(Files::Exists("slots/Save1.txt"));
    // Absolute paths inside the directory name the same file.
    EXPECT_EQ(Files::Read((data / "slots" / "Save1.txt").string()), bytes);
    ASSERT_TRUE(Files::Write("empty.txt", ""));
    EXPECT_EQ(Files::Read("empty.txt"), "");

    // One entry means that neither of the two writes left a temporary beside the target.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(data / "slots")) ++entries;
    EXPECT_EQ(entries, 1);

    EXPECT_TRUE(Files::Delete("slots/Save1.txt"));
    EXPECT_FALSE(Files::Exists("slots/Save1.txt"));
    // A missing file reads as nullopt, while the empty file above reads as "", so callers can tell
    // them apart.
    EXPECT_EQ(Files::Read("slots/Save1.txt"), std::nullopt);
    EXPECT_TRUE(Files::Delete("slots/Save1.txt")) << "deleting what is not there is no failure";
}

TEST_F(FilesTest, FailedReplaceKeepsTheTargetAndCleansUp)
{
    // A folder where the file should go: the rename cannot happen.
    fs::create_directories(data / "Save2.txt" / "inside");
    EXPECT_FALSE(Files::Write("Save2.txt", "new"));
    EXPECT_TRUE(fs::is_directory(data / "Save2.txt" / "inside"));
    // The blocking folder is the one entry expected in data; a leftover temporary would make it
    // two.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(data)) ++entries;
    EXPECT_EQ(entries, 1) << "the temporary file was left behind";
    // Something does stand at that path, but a folder does not count as an existing file.
    EXPECT_FALSE(Files::Exists("Save2.txt"));
}

TEST_F(FilesTest, TemporariesOfCutShortWritesGoAtTheNextStart)
{
    ASSERT_TRUE(Files::Write("slots/Save1.txt", "saved"));
    ASSERT_TRUE(Files::Write("Word.txt", "words"));
    // Write takes names relative to the data directory, hence the conversion. A failed ASSERT
    // leaves only this lambda, not the test.
    auto touch = [&](const fs::path& file) { ASSERT_TRUE(Files::Write(fs::relative(file, data).string(), "x")); };
    // What a kill leaves: this build's form, and an earlier build's beside its target.
    touch(data / "slots" / "Save1.txt.tmp-a1B2c3");
    touch(data / "Save9.txt.tmp-zzzzzz");
    touch(data / "Word.txt.Q9w8E7");
    // A temporary named by TemporaryName (the old file a slot's save keeps until its commit).
    touch(Files::TemporaryName(data / "AutoSave.txt", "before"));
    // Not temporaries: no target beside it, a tail of another length, other characters.
    touch(data / "Notes.txt.Q9w8E7");
    touch(data / "Word.txt.Q9w8E");
    touch(data / "Word.txt.Q9-8E7");
    // The four are the three leftovers and the "before" file. The ".tmp-" form goes even without a
    // target, as Save9.txt shows; the bare six-character tail goes only where its target exists,
    // as Word.txt does.
    EXPECT_EQ(Files::RemoveStaleTemporaries(), 4);
    EXPECT_FALSE(fs::exists(data / "AutoSave.txt.tmp-before"));
    EXPECT_FALSE(fs::exists(data / "slots" / "Save1.txt.tmp-a1B2c3"));
    EXPECT_FALSE(fs::exists(data / "Save9.txt.tmp-zzzzzz"));
    EXPECT_FALSE(fs::exists(data / "Word.txt.Q9w8E7"));
    for (const char* kept : {"Notes.txt.Q9w8E7", "Word.txt.Q9w8E", "Word.txt.Q9-8E7", "Word.txt", "slots/Save1.txt"})
        EXPECT_TRUE(fs::exists(data / kept)) << kept;
    // A second pass finds nothing more, so the kept files are not worn away start by start.
    EXPECT_EQ(Files::RemoveStaleTemporaries(), 0);
}

TEST_F(FilesTest, NamesLeavingTheDirectoryAreRefused)
{
    // The parent of outside.txt must exist, or a write that escaped would fail for lack of a
    // folder and the check below would prove nothing.
    fs::create_directories(root);
    const std::string outside = (root / "outside.txt").string();
    // Some names mean the directory itself, such as "slots/..". The 17-byte name hides a zero
    // after Save1.txt, where a C call would stop reading. The last one begins with the data path
    // as text and still leaves it, so comparing prefixes is not enough.
    const std::string names[] = {
        "",
        ".",
        "..",
        "../outside.txt",
        "a/../../outside.txt",
        "slots/..",
        outside,
        "/etc/passwd",
        std::string("Save1.txt\0../../x", 17),
        (data / "..").string() + "/outside.txt",
    };
    for (const auto& name : names) {
        EXPECT_EQ(Files::Resolve(name), std::nullopt) << name;
        EXPECT_FALSE(Files::Write(name, "x")) << name;
        EXPECT_FALSE(Files::Exists(name)) << name;
        EXPECT_FALSE(Files::Delete(name)) << name;
    }
    EXPECT_FALSE(fs::exists(outside));
    // Dots are fine while the result stays inside: "." drops out and "b/.." cancels, leaving
    // a/Save1.txt.
    EXPECT_EQ(Files::Resolve("a/./b/../Save1.txt"), data / "a" / "Save1.txt");
}

TEST(FilesDirectoryTest, ChosenFromTheEnvironment)
{
    const fs::path tmp = fs::path(::testing::TempDir()) / ("velmora-dirs-" + std::to_string(::getpid()));
    const std::string home = (tmp / "home").string();
    const std::string xdg = (tmp / "xdg").string();
    const std::string explicitDir = (tmp / "explicit").string();
    struct Case {
        const char* velmora;
        const char* xdgHome;
        fs::path expected;
    };
    // The cases keep pointers into the strings above, which must therefore outlive them. An
    // explicit directory wins and is used as it is, a relative XDG_DATA_HOME is passed over, and
    // an empty VELMORA_DATA counts as unset.
    const Case cases[] = {
        {explicitDir.c_str(), xdg.c_str(), explicitDir},
        {nullptr, xdg.c_str(), fs::path(xdg) / "velmora"},
        {nullptr, "relative/ignored", fs::path(home) / ".local/share/velmora"},
        {"", nullptr, fs::path(home) / ".local/share/velmora"},
    };
    EnvVar homeVar("HOME", home.c_str());
    for (const auto& c : cases) {
        // Declared inside the loop, so both variables are restored before the next case sets them.
        EnvVar v("VELMORA_DATA", c.velmora);
        EnvVar x("XDG_DATA_HOME", c.xdgHome);
        EXPECT_EQ(Files::DataDirectory(), c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected));
    }
    fs::remove_all(tmp);
}
