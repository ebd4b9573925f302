#include "Scripts/DataManager.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Code/Tool/SecretTool.h"
#include "Code/Tool/StorageTool.h"
#include "Engine/Files.h"
#include "Engine/Log.h"
#include "Engine/SaveWorker.h"
#include "Engine/Settings.h"

// Every write, sync and rename of the process goes through here; in an armed writer the chosen
// one kills the process before it happens, or fails.
namespace Fault {

enum class Mode { Kill, Fail };

std::atomic<int> left{0};
std::atomic<bool> reached{false};
Mode mode = Mode::Kill;

void Arm(int step, Mode how)
{
    mode = how;
    reached = false;
    left = step;
}

bool Reached() { return reached; }

// True when this call is to fail (errno set); never returns when it is to kill.
bool Strike()
{
    if (left.load() <= 0 || left.fetch_sub(1) != 1) return false;
    reached = true;
    if (mode == Mode::Kill) ::kill(::getpid(), SIGKILL);
    errno = EIO;
    return true;
}

template <typename F>
F Real(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

} // namespace Fault

extern "C" {

ssize_t write(int fd, const void* buf, size_t n)
{
    static auto real = Fault::Real<ssize_t (*)(int, const void*, size_t)>("write");
    return Fault::Strike() ? -1 : real(fd, buf, n);
}
ssize_t pwrite(int fd, const void* buf, size_t n, off_t at)
{
    static auto real = Fault::Real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    return Fault::Strike() ? -1 : real(fd, buf, n, at);
}
ssize_t pwrite64(int fd, const void* buf, size_t n, off64_t at)
{
    static auto real = Fault::Real<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    return Fault::Strike() ? -1 : real(fd, buf, n, at);
}
int fsync(int fd)
{
    static auto real = Fault::Real<int (*)(int)>("fsync");
    return Fault::Strike() ? -1 : real(fd);
}
int fdatasync(int fd)
{
    static auto real = Fault::Real<int (*)(int)>("fdatasync");
    return Fault::Strike() ? -1 : real(fd);
}
int rename(const char* from, const char* to)
{
    static auto real = Fault::Real<int (*)(const char*, const char*)>("rename");
    return Fault::Strike() ? -1 : real(from, to);
}

} // extern "C"

namespace {

using Velmora::Base::ParseJson;
using Velmora::Base::Table;
using Velmora::Base::WriteJson;

// Every save ever written used this key; it must never change.
constexpr const char* ShippedKey = "c7esGInRBc6f8Mzz8wDfTPQwOJ6pzZnI";

Table Game(int year, const std::string& name = "青山中学", std::size_t padding = 0)
{
    Table game = Table::object();
    game["school"] = {{"name", name}, {"money", 120000}, {"notes", std::string(padding, 'x')}};
    game["eventmgr"] = Table::object();
    game["eventpdr"] = Table::object();
    game["year"] = year;
    game["month"] = 3;
    game["day"] = 1;
    return game;
}

// The game as the stage packs it: the text and the summary's date and name.
SavedGame Packed(const Table& game)
{
    return {std::make_shared<const std::string>(WriteJson(game)), game["year"].get<std::int32_t>(),
            game["month"].get<std::int32_t>(), game["day"].get<std::int32_t>(),
            game["school"]["name"].get<std::string>()};
}

class DataManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = StorageTool::DefaultPath();
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("Save") || name.starts_with("AutoSave")) std::filesystem::remove(entry.path());
        }
        db = std::filesystem::path(dir) / "data-manager.db";
        std::filesystem::remove(db);
        Engine::Settings::Open(db);
        Engine::SetLogSink([this](Engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
    }
    void TearDown() override { Engine::SetLogSink({}); }

    std::string File(const std::string& name) const
    {
        Engine::SaveWorker::Wait();
        return Engine::Files::Read(dir + name).value_or("<none>");
    }
    void Corrupt(const std::string& name) const { std::ofstream(dir + name) << "not base64 at all"; }
    // The files of the data folder named after a slot's: the slot files, and whatever a write of
    // one left beside it.
    std::set<std::string> SlotFiles() const
    {
        Engine::SaveWorker::Wait();
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("Save") || name.starts_with("AutoSave")) names.insert(name);
        }
        return names;
    }

    std::string dir;
    std::filesystem::path db;
    std::vector<std::string> logged;
};

TEST_F(DataManagerTest, NumberedSlotGoesToTheStoreAndItsFileEnciphered)
{
    DataManager data;
    data.SetIdent(3);
    ASSERT_TRUE(data.Save(Packed(Game(2))));
    Engine::SaveWorker::Wait();
    const std::string cipher = Engine::Settings::GetString("Data3");
    EXPECT_EQ(File("Save3.txt"), cipher);
    EXPECT_EQ(SecretTool::RijndaelDecrypt(cipher, ShippedKey), WriteJson(Game(2)));
    EXPECT_EQ(SaveItem::Parse(Engine::Settings::GetString("Save3")), SaveItem(3, 2, 3, 1, "青山中学"));

    // A later run reads the slot back.
    Engine::Settings::Open(db);
    DataManager later;
    EXPECT_EQ(later.Get(3), SaveItem(3, 2, 3, 1, "青山中学"));
    EXPECT_EQ(later.Load(3), Game(2));
    EXPECT_EQ(later.GetIdent(), 3);
    EXPECT_FALSE(later.Get(4));
}

TEST_F(DataManagerTest, AutoSlotIsTaggedWithTheCurrentSlot)
{
    DataManager data;
    data.SetIdent(2);
    ASSERT_TRUE(data.SaveAuto(Packed(Game(4))));
    Engine::SaveWorker::Wait();
    const std::string text = Engine::Settings::GetString("AutoData");
    EXPECT_TRUE(text.starts_with("2 "));
    EXPECT_EQ(File("AutoSave.txt"), text);
    EXPECT_EQ(SecretTool::RijndaelDecrypt(text.substr(2), ShippedKey), WriteJson(Game(4)));

    // The summary made first keeps its slot number; the data carries the current one.
    data.SetIdent(3);
    ASSERT_TRUE(data.SaveAuto(Packed(Game(5))));
    Engine::SaveWorker::Wait();
    EXPECT_EQ(data.GetAuto(), SaveItem(2, 5, 3, 1, "青山中学"));

    DataManager later;
    EXPECT_EQ(later.LoadAuto(), Game(5));
    EXPECT_EQ(later.GetIdent(), 3);
}

// An auto save writes the auto slot and no numbered slot, with one exception: the auto slot's
// game of a school of another slot, whose own slot holds no save (never saved, or emptied before
// that game was saved), is kept in that slot before the auto save of school 乙 (slot 2) replaces
// it. A slot the player emptied after the game was saved stays empty, also across a restart.
TEST_F(DataManagerTest, AnAutoSaveWritesOnlyTheAutoSlotAndKeepsAnotherSlotsOnlyGame)
{
    struct Case {
        const char* what;
        std::function<void(DataManager&)> first; // 甲's saves in slot 1
        std::function<void(DataManager&)> then;  // after 甲's last auto save
        std::optional<int> before;               // the year slot 1 holds then
        bool asked;                              // whether 新建 in slot 1 asks about 甲 then
        std::optional<int> after;                // and once 乙 of slot 2 has been auto-saved
    };
    const auto autoSave = [](DataManager& data, int year) { ASSERT_TRUE(data.SaveAuto(Packed(Game(year, "甲高中")))); };
    const auto handSave = [&](DataManager& d) {
        ASSERT_TRUE(d.Save(Packed(Game(2, "甲高中"))));
        autoSave(d, 3);
    };
    const auto nothing = [](DataManager&) {};
    const auto del = [](DataManager& d) { ASSERT_TRUE(d.Del(1)); };
    const Case cases[] = {
        {"saved only by auto saves", [&](DataManager& d) { autoSave(d, 3); }, nothing, std::nullopt, true, 4},
        {"saved by hand, then auto saves", handSave, nothing, 2, false, 2},
        // The slot keeps its summary, and its game in its file.
        {"saved by hand, its data lost from the store", handSave,
         [](DataManager&) {
             Engine::SaveWorker::Wait();
             Engine::Settings::DeleteKey("Data1");
             ASSERT_TRUE(Engine::Settings::Save());
         },
         2, false, 2},
        {"saved by hand and deleted", handSave, del, std::nullopt, true, std::nullopt},
        // As the question before 新建 does when the player agrees to replace 甲.
        {"saved only by auto saves, emptied, and the program started again", [&](DataManager& d) { autoSave(d, 3); },
         [&](DataManager& d) {
             del(d);
             Engine::Settings::Open(db);
         },
         std::nullopt, true, std::nullopt},
        // 甲 continued from the auto row after the deletion and saved automatically again.
        {"deleted, then auto-saved",
         [&](DataManager& d) {
             handSave(d);
             del(d);
         },
         nothing, std::nullopt, true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp(); // a fresh store and data folder
        DataManager data;
        data.SetIdent(1);
        c.first(data);
        // 甲's later auto save finds its own game in the auto slot: nothing is kept for it.
        autoSave(data, 4);
        c.then(data);
        EXPECT_EQ(data.Get(1) ? std::optional<int>(data.Get(1)->Year()) : std::nullopt, c.before);
        const std::optional<SaveItem> asked = data.KeptOnlyByAuto(1);
        EXPECT_EQ(asked.has_value(), c.asked);
        if (asked) {
            EXPECT_EQ(asked->Name(), "甲高中");
        }
        data.SetIdent(2);
        ASSERT_TRUE(data.SaveAuto(Packed(Game(1, "乙高中"))));
        Engine::SaveWorker::Wait();

        DataManager later;
        for (DataManager* reader : {&data, &later}) {
            SCOPED_TRACE(reader == &data ? "the session" : "a later run");
            EXPECT_EQ(reader->GetAuto()->Name(), "乙高中");
            EXPECT_FALSE(reader->Get(2)) << "乙 was never saved by hand";
            EXPECT_THROW(reader->Load(2), SaveError);
            if (!c.after) {
                EXPECT_FALSE(reader->Get(1));
                continue;
            }
            EXPECT_EQ(reader->Get(1), SaveItem(1, *c.after, 3, 1, "甲高中"));
            EXPECT_EQ(reader->Load(1), Game(*c.after, "甲高中"));
        }
        EXPECT_FALSE(Engine::Settings::HasKey("Data2"));
        EXPECT_EQ(File("Save2.txt"), "<none>");
        // 乙's next auto save finds its own game in the auto slot: slot 1 is not written again.
        ASSERT_TRUE(data.SaveAuto(Packed(Game(2, "乙高中"))));
        EXPECT_EQ(data.Get(1).has_value(), c.after.has_value());
        EXPECT_EQ(DataManager().LoadAuto(), Game(2, "乙高中"));
    }
}

// Saves requested faster than the disk takes them: each read sees the newest game taken, and
// what is on disk in the end is the last one.
TEST_F(DataManagerTest, SavesInQuickSuccessionEndWithTheLastOnDisk)
{
    DataManager data;
    data.SetIdent(3);
    for (int year = 1; year <= 20; ++year) {
        ASSERT_TRUE(data.SaveAuto(Packed(Game(year))));
        ASSERT_TRUE(data.Save(Packed(Game(year))));
    }
    EXPECT_EQ(DataManager().LoadAuto(), Game(20));
    EXPECT_EQ(SecretTool::RijndaelDecrypt(File("Save3.txt"), ShippedKey), WriteJson(Game(20)));
    Engine::Settings::Open(db);
    EXPECT_EQ(DataManager().Get(3)->Year(), 20);
    EXPECT_EQ(DataManager().Load(3), Game(20));
}

TEST_F(DataManagerTest, NoSlotChosenWritesNothing)
{
    DataManager data;
    EXPECT_FALSE(data.Save(Packed(Game(1))));
    EXPECT_FALSE(data.SaveAuto(Packed(Game(1))));
    EXPECT_FALSE(Engine::Settings::HasKey("Data-1"));
    EXPECT_FALSE(Engine::Settings::HasKey("AutoData"));
}

TEST_F(DataManagerTest, LostStoreKeyFallsBackToTheFile)
{
    DataManager data;
    data.SetIdent(3);
    ASSERT_TRUE(data.Save(Packed(Game(2))));
    Engine::SaveWorker::Wait();
    Engine::Settings::DeleteKey("Data3");
    Engine::Settings::Save();
    DataManager later;
    EXPECT_EQ(later.Load(3), Game(2));
}

TEST_F(DataManagerTest, DeleteDropsTheSummaryAndStoreDataOnly)
{
    DataManager data;
    data.SetIdent(3);
    ASSERT_TRUE(data.Save(Packed(Game(2))));
    Engine::SaveWorker::Wait();
    ASSERT_TRUE(data.SaveAuto(Packed(Game(2))));
    Engine::SaveWorker::Wait();
    data.Del(3);
    EXPECT_FALSE(data.Get(3));
    EXPECT_FALSE(Engine::Settings::HasKey("Save3"));
    EXPECT_FALSE(Engine::Settings::HasKey("Data3"));
    EXPECT_NE(File("Save3.txt"), "<none>");
    EXPECT_TRUE(data.GetAuto());
    EXPECT_THROW(data.Load(3), SaveError) << "the session's copy went with it";
    Engine::Settings::Open(db);
    EXPECT_FALSE(DataManager().Get(3));
    EXPECT_THROW(DataManager().Load(3), SaveError) << "the file left behind is not read";
}

TEST_F(DataManagerTest, LoadedSlotIsServedFromTheCacheAndSavedNext)
{
    DataManager data;
    data.SetIdent(3);
    ASSERT_TRUE(data.Save(Packed(Game(2))));
    data.SetIdent(5);
    ASSERT_TRUE(data.Save(Packed(Game(4))));
    Engine::SaveWorker::Wait();
    Engine::Settings::DeleteKey("Data3");
    std::filesystem::remove(dir + "Save3.txt");
    EXPECT_EQ(data.Load(3), Game(2));
    EXPECT_EQ(data.GetIdent(), 3);
    ASSERT_TRUE(data.Save(Packed(Game(6))));
    Engine::SaveWorker::Wait();
    EXPECT_EQ(ParseJson(SecretTool::RijndaelDecrypt(Engine::Settings::GetString("Data3"), ShippedKey)), Game(6));
    EXPECT_EQ(ParseJson(SecretTool::RijndaelDecrypt(Engine::Settings::GetString("Data5"), ShippedKey)), Game(4));
}

// The file of one slot is a folder, so it cannot be replaced: that slot's write answers false and
// the slot keeps its old game and summary, on disk and in the session that wrote it; the other
// slot takes the new one, and keeps no old file beside it.
TEST_F(DataManagerTest, ASlotWhoseFileCannotBeWrittenKeepsItsOldGame)
{
    for (const bool blockAuto : {false, true}) {
        const std::string blocked = blockAuto ? "AutoSave.txt" : "Save3.txt";
        SCOPED_TRACE(blocked);
        DataManager writer;
        writer.SetIdent(3);
        ASSERT_TRUE(writer.Save(Packed(Game(1, "旧"))));
        ASSERT_TRUE(writer.SaveAuto(Packed(Game(1, "旧"))));
        Engine::SaveWorker::Wait();
        std::filesystem::remove(dir + blocked);
        std::filesystem::create_directory(dir + blocked);
        std::future<bool> numbered = *writer.Save(Packed(Game(2, "新")));
        std::future<bool> automatic = *writer.SaveAuto(Packed(Game(2, "新")));
        EXPECT_EQ(numbered.get(), blockAuto);
        EXPECT_EQ(automatic.get(), !blockAuto);
        EXPECT_EQ(SlotFiles(), (std::set<std::string>{"AutoSave.txt", "Save3.txt"}));

        DataManager reader;
        for (DataManager* slots : {&writer, &reader}) {
            SCOPED_TRACE(slots == &writer ? "the session" : "a later run");
            EXPECT_EQ(slots->Load(3)["year"], blockAuto ? 2 : 1);
            EXPECT_EQ(slots->Get(3)->Name(), blockAuto ? "新" : "旧");
            EXPECT_EQ(slots->LoadAuto()["year"], blockAuto ? 1 : 2);
            EXPECT_EQ(slots->GetAuto()->Name(), blockAuto ? "旧" : "新");
        }
        std::filesystem::remove(dir + blocked);
    }
}

TEST_F(DataManagerTest, SummariesReadNumericTextsAndSkipBadOnes)
{
    Engine::Settings::SetString("Save4", R"({"ident": "4", "year": "2", "month": "9", "day": "1", "name": "山"})");
    Engine::Settings::SetString("Save5", R"({"ident": 5, "year": 2, "month": 9, "name": "山"})");
    Engine::Settings::SetString("Save6", "{broken");
    Engine::Settings::SetString("AutoSave", "[1]");
    DataManager data;
    EXPECT_EQ(data.Get(4), SaveItem(4, 2, 9, 1, "山"));
    EXPECT_FALSE(data.Get(5));
    EXPECT_FALSE(data.Get(6));
    EXPECT_FALSE(data.GetAuto());
    EXPECT_EQ(logged.size(), 2u); // the two that raised; a non-object is simply empty
}

TEST_F(DataManagerTest, UnreadableSlotsRaiseAndLeaveTheCurrentSlot)
{
    DataManager writer;
    writer.SetIdent(3);
    ASSERT_TRUE(writer.Save(Packed(Game(2))));
    Engine::SaveWorker::Wait();
    ASSERT_TRUE(writer.SaveAuto(Packed(Game(2))));
    Engine::SaveWorker::Wait();

    struct Case {
        const char* what;
        std::function<void()> damage;
        bool autoSlot;
    };
    const std::vector<Case> cases = {
        {"corrupted file, no store copy",
         [&] {
             Engine::Settings::DeleteKey("Data3");
             Corrupt("Save3.txt");
         },
         false},
        {"missing everywhere",
         [&] {
             Engine::Settings::DeleteKey("Data3");
             std::filesystem::remove(dir + "Save3.txt");
         },
         false},
        {"truncated cipher",
         [] {
             auto t = Engine::Settings::GetString("Data3");
             Engine::Settings::SetString("Data3", t.substr(0, t.size() - 8));
         },
         false},
        {"wrong key",
         [] { Engine::Settings::SetString(DataManager::SaveKeySetting, "0123456789abcdef0123456789abcdef"); }, false},
        {"not a game table",
         [] { Engine::Settings::SetString("Data3", SecretTool::RijndaelEncrypt("[1, 2", ShippedKey)); }, false},
        // "{}" and the byte 0xff under the shipped key (openssl's command line): the byte reads as
        // U+FFFD, after the table's end.
        {"not UTF-8", [] { Engine::Settings::SetString("Data3", "9r3MwpdRXhnfPU+APnhUjg=="); }, false},
        {"auto without slot number",
         [] {
             auto t = Engine::Settings::GetString("AutoData");
             Engine::Settings::SetString("AutoData", t.substr(2));
         },
         true},
        {"auto with a bad slot number",
         [] {
             auto t = Engine::Settings::GetString("AutoData");
             Engine::Settings::SetString("AutoData", "x" + t);
         },
         true},
        {"auto wrong key",
         [] { Engine::Settings::SetString(DataManager::SaveKeySetting, "0123456789abcdef0123456789abcdef"); }, true},
    };
    const std::string good = Engine::Settings::GetString("Data3");
    const std::string goodAuto = Engine::Settings::GetString("AutoData");
    for (const Case& c : cases) {
        Engine::Settings::SetString("Data3", good);
        Engine::Settings::SetString("AutoData", goodAuto);
        Engine::Settings::DeleteKey(DataManager::SaveKeySetting);
        c.damage();
        DataManager reader;
        reader.SetIdent(9);
        if (c.autoSlot) EXPECT_THROW(reader.LoadAuto(), SaveError) << c.what;
        else EXPECT_THROW(reader.Load(3), SaveError) << c.what;
        EXPECT_EQ(reader.GetIdent(), 9) << c.what;
    }
}

// Stored text beyond the bound is no game's: it is refused by its size, not deciphered, even when
// it would decipher and parse (a game padded with a school name of megabytes); a text at the
// bound loads.
TEST_F(DataManagerTest, ASlotStoredBeyondTheBoundIsRefusedUnread)
{
    // Slot 3 and the auto slot (tagged 3), read from the store and then from their files: each
    // gives game, or without one is refused by its size.
    const auto expectReads = [&](const Table* game) {
        for (const bool fromFile : {false, true}) {
            SCOPED_TRACE(fromFile ? "file" : "store");
            if (fromFile) {
                Engine::Settings::DeleteKey("Data3");
                Engine::Settings::DeleteKey("AutoData");
            }
            DataManager reader;
            reader.SetIdent(9);
            if (game != nullptr) {
                EXPECT_EQ(reader.Load(3), *game);
                EXPECT_EQ(reader.LoadAuto(), *game);
                continue;
            }
            for (const auto& load : {std::function<Table()>([&] { return reader.Load(3); }),
                                     std::function<Table()>([&] { return reader.LoadAuto(); })}) {
                try {
                    load();
                    ADD_FAILURE() << "loaded";
                } catch (const SaveError& error) {
                    EXPECT_NE(std::string(error.what()).find("more than a save may hold"), std::string::npos)
                        << error.what();
                }
            }
            EXPECT_EQ(reader.GetIdent(), 9);
        }
    };
    // Both slots' texts as another program would store them.
    const auto store = [&](const std::string& numbered, const std::string& autoText) {
        Engine::Settings::SetString("Data3", numbered);
        Engine::Settings::SetString("AutoData", autoText);
        std::ofstream(dir + "Save3.txt") << numbered;
        std::ofstream(dir + "AutoSave.txt") << autoText;
    };

    // The auto slot's text of n plain bytes: "3 ", then the cipher text (whole AES blocks, padding
    // takes one more) in Base64. The numbered slot's is two bytes shorter.
    const auto stored = [](std::size_t n) { return 2 + (16 * (n / 16 + 1) + 2) / 3 * 4; };
    const std::size_t plain = WriteJson(Game(2)).size();
    std::size_t padding = 0;
    while (stored(plain + padding + 16) <= DataManager::MaxStoredData) padding += 16;
    while (stored(plain + padding + 1) <= DataManager::MaxStoredData) ++padding;
    // Two blocks more take both slots beyond the bound.
    for (const std::size_t extra : {std::size_t{0}, std::size_t{32}}) {
        SCOPED_TRACE(extra);
        const Table game = Game(2, "青山中学", padding + extra);
        if (extra == 0) {
            DataManager writer;
            writer.SetIdent(3);
            ASSERT_TRUE(writer.Save(Packed(game)));
            ASSERT_TRUE(writer.SaveAuto(Packed(game)));
            Engine::SaveWorker::Wait();
        } else {
            // The game refuses to write such a text.
            const std::string cipher = SecretTool::RijndaelEncrypt(WriteJson(game), ShippedKey);
            store(cipher, "3 " + cipher);
        }
        ASSERT_EQ(Engine::Settings::GetString("AutoData").size() > DataManager::MaxStoredData, extra > 0);
        ASSERT_EQ(Engine::Settings::GetString("Data3").size() > DataManager::MaxStoredData, extra > 0);
        expectReads(extra == 0 ? &game : nullptr);
    }

    // A cipher text may hold line breaks: a game's text filled with them to exactly the bound
    // reads, one byte more is refused.
    const Table game = Game(2);
    const std::string cipher = SecretTool::RijndaelEncrypt(WriteJson(game), ShippedKey);
    for (const std::size_t size : {DataManager::MaxStoredData, DataManager::MaxStoredData + 1}) {
        SCOPED_TRACE(size);
        store(cipher + std::string(size - cipher.size(), '\n'),
              "3 " + cipher + std::string(size - 2 - cipher.size(), '\n'));
        ASSERT_EQ(Engine::Settings::GetString("Data3").size(), size);
        ASSERT_EQ(Engine::Settings::GetString("AutoData").size(), size);
        expectReads(size == DataManager::MaxStoredData ? &game : nullptr);
    }

    // A summary far longer than any is an empty slot, as one that does not parse.
    Engine::Settings::SetString("Save2", SaveItem(2, 1, 7, 1, std::string(DataManager::MaxStoredItem, 'x')).ToString());
    logged.clear();
    EXPECT_FALSE(DataManager().Get(2));
    EXPECT_EQ(logged.size(), 1u);
}

// A game whose text the loader would refuse by its size is not written: the write answers false,
// both slots keep the game they had, on disk and in the session, and the failure is logged.
TEST_F(DataManagerTest, AGameBeyondTheBoundIsNotWrittenOverTheOldOne)
{
    DataManager writer;
    writer.SetIdent(3);
    ASSERT_TRUE(writer.Save(Packed(Game(1, "旧"))));
    ASSERT_TRUE(writer.SaveAuto(Packed(Game(1, "旧"))));
    Engine::SaveWorker::Wait();
    logged.clear();
    const SavedGame huge = Packed(Game(2, "新", DataManager::MaxStoredData));
    EXPECT_FALSE(writer.Save(huge)->get());
    EXPECT_FALSE(writer.SaveAuto(huge)->get());
    EXPECT_EQ(logged.size(), 2u);

    DataManager reader;
    for (DataManager* slots : {&writer, &reader}) {
        SCOPED_TRACE(slots == &writer ? "the session" : "a later run");
        EXPECT_EQ(slots->Load(3)["year"], 1);
        EXPECT_EQ(slots->Get(3)->Name(), "旧");
        EXPECT_EQ(slots->LoadAuto()["year"], 1);
        EXPECT_EQ(slots->GetAuto()->Name(), "旧");
    }
}

// A summary is stored whole up to the bound the slot screen reads; beyond it the name is cut, never
// inside a character, to the longest start that fits, and the game itself keeps the whole name.
TEST_F(DataManagerTest, ASummaryBeyondTheBoundIsStoredWithItsNameCut)
{
    // The bytes of name a summary of slot 3 (or of the auto slot, made from slot 3) has room for.
    const std::size_t room = DataManager::MaxStoredItem - SaveItem(3, 2, 3, 1, "").ToString().size();
    const auto chinese = [](std::size_t n) {
        std::string text;
        for (std::size_t i = 0; i < n; ++i) text += "青";
        return text;
    };
    struct Case {
        const char* what;
        std::string name;
        std::string stored;
    };
    const Case cases[] = {
        {"exactly the bound", std::string(room, 'x'), std::string(room, 'x')},
        {"one byte more", std::string(room + 1, 'x'), std::string(room, 'x')},
        // 𠮷 takes four bytes; three of them would pass for one replacement character.
        {"one byte more, within a character", std::string(room - 3, 'x') + "𠮷", std::string(room - 3, 'x')},
        {"a Chinese name past the bound", chinese(room / 3 + 5), chinese(room / 3)},
    };
    for (const Case& c : cases) {
        for (const bool automatic : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (automatic ? ", auto slot" : ", slot 3"));
            DataManager writer;
            writer.SetIdent(3);
            const SavedGame game = Packed(Game(2, c.name));
            ASSERT_TRUE((automatic ? writer.SaveAuto(game) : writer.Save(game))->get());
            const char* key = automatic ? DataManager::AutoSaveKey : "Save3";
            EXPECT_LE(Engine::Settings::GetString(key).size(), DataManager::MaxStoredItem);
            DataManager reader;
            for (DataManager* slots : {&writer, &reader}) {
                const std::optional<SaveItem> item = automatic ? slots->GetAuto() : slots->Get(3);
                ASSERT_TRUE(item) << "the slot is listed";
                EXPECT_EQ(item->Name(), c.stored);
                EXPECT_EQ((automatic ? slots->LoadAuto() : slots->Load(3))["school"]["name"], c.name);
            }
        }
    }
}

// The bound holds for the text a slot stores: the cipher text grows the game's by a third and
// more, and the auto slot's starts with its slot number ("3 "). A game's text 16 to 1 bytes short
// of three quarters of the bound is stored in exactly the bound, which the numbered slot holds and
// the auto slot, two bytes longer, does not; one byte more of game takes both beyond the bound.
TEST_F(DataManagerTest, TheWriteBoundMeasuresTheStoredTextWithItsSlotNumber)
{
    struct Case {
        std::size_t plain;
        std::size_t stored; // the numbered slot's text; the auto slot's is 2 bytes longer
        bool numbered;
        bool automatic;
    };
    // The AES blocks that Base64 stores in exactly the bound, padding included.
    const std::size_t blocks = DataManager::MaxStoredData / 4 * 3;
    const std::size_t bound = DataManager::MaxStoredData;
    const Case cases[] = {
        {blocks - 17, bound - 20, true, true},
        {blocks - 16, bound, true, false},
        {blocks - 1, bound, true, false},
        {blocks, bound + 24, false, false},
    };
    const std::size_t base = WriteJson(Game(2, "新")).size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plain);
        DataManager writer;
        writer.SetIdent(3);
        ASSERT_TRUE(writer.Save(Packed(Game(1, "旧"))));
        ASSERT_TRUE(writer.SaveAuto(Packed(Game(1, "旧"))));
        Engine::SaveWorker::Wait();
        const Table game = Game(2, "新", c.plain - base);
        const SavedGame packed = Packed(game);
        ASSERT_EQ(packed.text->size(), c.plain);
        ASSERT_TRUE(writer.Save(packed));
        ASSERT_TRUE(writer.SaveAuto(packed));
        Engine::SaveWorker::Wait();

        DataManager reader;
        if (c.numbered) {
            EXPECT_EQ(Engine::Settings::GetString("Data3").size(), c.stored);
        }
        if (c.automatic) {
            EXPECT_EQ(Engine::Settings::GetString("AutoData").size(), c.stored + 2);
        }
        EXPECT_EQ(reader.Load(3)["year"], c.numbered ? 2 : 1);
        EXPECT_EQ(reader.Get(3)->Name(), c.numbered ? "新" : "旧");
        EXPECT_EQ(reader.LoadAuto()["year"], c.automatic ? 2 : 1);
        EXPECT_EQ(reader.GetAuto()->Name(), c.automatic ? "新" : "旧");
    }
}

TEST_F(DataManagerTest, KeySettingIsUsedWhenValidAndNeverLogged)
{
    const std::string own = "ownKeyownKeyownKeyownKeyownKey12";
    Engine::Settings::SetString(DataManager::SaveKeySetting, own);
    DataManager data;
    data.SetIdent(1);
    ASSERT_TRUE(data.Save(Packed(Game(2))));
    Engine::SaveWorker::Wait();
    EXPECT_EQ(SecretTool::RijndaelDecrypt(Engine::Settings::GetString("Data1"), own), WriteJson(Game(2)));
    Engine::Settings::SetString("Data1", Engine::Settings::GetString("Data1").substr(4));
    EXPECT_THROW(DataManager().Load(1), SaveError);

    // A value that is no key reads as the built-in key.
    const std::string bad = "short secret";
    Engine::Settings::SetString(DataManager::SaveKeySetting, bad);
    data.SetIdent(2);
    ASSERT_TRUE(data.Save(Packed(Game(2))));
    Engine::SaveWorker::Wait();
    EXPECT_EQ(SecretTool::RijndaelDecrypt(Engine::Settings::GetString("Data2"), ShippedKey), WriteJson(Game(2)));

    ASSERT_FALSE(logged.empty());
    for (const auto& line : logged)
        for (const std::string& secret : {own, bad, std::string(ShippedKey)})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

// Each step of a save in turn (every write, sync and rename the process makes, in the file and
// in the store alike) is made to kill the writer, or to fail; the slot must then hold one whole
// game, old or new, whose summary matches it, and the next start leaves no stray file.
TEST_F(DataManagerTest, KillOrFailureAtEveryStepOfASaveLeavesTheOldOrTheNewGame)
{
    {
        DataManager first;
        first.SetIdent(3);
        ASSERT_TRUE(first.Save(Packed(Game(1, "旧", 20000))));
        ASSERT_TRUE(first.SaveAuto(Packed(Game(1, "旧", 20000))));
        Engine::SaveWorker::Wait();
    }
    int previous = 1;
    for (const Fault::Mode mode : {Fault::Mode::Kill, Fault::Mode::Fail}) {
        std::set<int> seen;
        bool finished = false;
        for (int step = 1; !finished && step < 1000; ++step) {
            const int next = previous + 1;
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                Engine::SetLogSink([](Engine::LogLevel, std::string_view) {});
                Engine::Settings::Open(db);
                DataManager writer;
                writer.SetIdent(3);
                Fault::Arm(step, mode);
                writer.Save(Packed(Game(next, "新", 20000)));
                writer.SaveAuto(Packed(Game(next, "新", 20000)));
                Engine::SaveWorker::Wait();
                _exit(Fault::Reached() ? 1 : 0);
            }
            int status = 0;
            waitpid(child, &status, 0);
            const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
            ASSERT_TRUE(killed || WIFEXITED(status)) << step;
            finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            if (mode == Fault::Mode::Kill) {
                ASSERT_TRUE(killed || finished) << "step " << step;
            }

            Engine::Settings::Open(db);
            DataManager reader;
            for (bool autoSlot : {false, true}) {
                const Table game = autoSlot ? reader.LoadAuto() : reader.Load(3);
                const std::optional<SaveItem> item = autoSlot ? reader.GetAuto() : reader.Get(3);
                ASSERT_TRUE(item) << step;
                const int year = game["year"].get<int>();
                EXPECT_EQ(item->Year(), year) << "summary and data differ after step " << step;
                EXPECT_TRUE(year == previous || year == next) << step;
                EXPECT_EQ(item->Name(), year == next ? "新" : "旧") << step;
                seen.insert(year);
            }
            // The file copies are whole as well (each is replaced atomically).
            for (const char* file : {"Save3.txt", "AutoSave.txt"}) {
                std::string cipher = File(file);
                if (std::string_view(file) == "AutoSave.txt") cipher = cipher.substr(cipher.find(' ') + 1);
                const Table copy = ParseJson(SecretTool::RijndaelDecrypt(cipher, ShippedKey));
                const int year = copy["year"].get<int>();
                EXPECT_TRUE(year == previous || year == next) << file << " after step " << step;
            }
            Engine::Files::RemoveStaleTemporaries();
            EXPECT_EQ(SlotFiles(), (std::set<std::string>{"AutoSave.txt", "Save3.txt"})) << "after step " << step;
            // Whatever the step left is the old game of the next round, renamed to match.
            if (!finished) {
                DataManager restore;
                restore.SetIdent(3);
                ASSERT_TRUE(restore.Save(Packed(Game(previous, "旧", 20000))));
                ASSERT_TRUE(restore.SaveAuto(Packed(Game(previous, "旧", 20000))));
                Engine::SaveWorker::Wait();
            }
        }
        ASSERT_TRUE(finished) << "the save never ran to its end";
        // The first step left the old game, the last one the new.
        EXPECT_EQ(seen, (std::set<int>{previous, previous + 1}));
        previous += 1;
        DataManager renamed;
        renamed.SetIdent(3);
        ASSERT_TRUE(renamed.Save(Packed(Game(previous, "旧", 20000))));
        ASSERT_TRUE(renamed.SaveAuto(Packed(Game(previous, "旧", 20000))));
        Engine::SaveWorker::Wait();
    }
}

} // namespace
