/*
 * Runs GameTool against a real directory and settings store to check enciphered files and the
 * stored user number, and measures UI rectangles in a separate test without the fixture. The
 * fixture points VELMORA_DATA at a directory of its own before each test and puts the old value
 * back afterwards. The user tests depend on two settings keys, and the order in which those are
 * read is what they pin down.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "Code/Game/GameTool.h"
#include "Code/Tool/SecretTool.h"
#include "Engine/Device.h"
#include "Engine/GameObject.h"
#include "Engine/Settings.h"

namespace fs = std::filesystem;

namespace {

const char* const kKey = "0123456789abcdef";

// A private data directory and settings store for each test.
class GameToolFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const char* old = std::getenv("VELMORA_DATA")) oldData_ = old;
        // The process id keeps test programs running at the same time out of each other's files;
        // the removal below clears what an earlier run with the same id may have left.
        dir_ = fs::path(::testing::TempDir()) / ("velmora-gametool-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        ::setenv("VELMORA_DATA", (dir_ / "data").c_str(), 1);
        Engine::Settings::Open(dir_ / "settings.db");
        // This value becomes the first part of every user code, which is why Prefix begins with
        // "dev_".
        Engine::Settings::SetString("Talvek.UniqueKey", "dev");
    }
    void TearDown() override
    {
        if (oldData_) ::setenv("VELMORA_DATA", oldData_->c_str(), 1);
        else ::unsetenv("VELMORA_DATA");
        fs::remove_all(dir_);
    }
    fs::path File(const char* name) const { return dir_ / "data" / (std::string(name) + ".txt"); }
    static std::string Prefix() { return "dev_" + Engine::Device::PackageName() + "_"; }

private:
    fs::path dir_;
    // Empty means the variable was not set at all, in which case TearDown unsets it instead of
    // leaving an empty string behind.
    std::optional<std::string> oldData_;
};

} // namespace

TEST_F(GameToolFiles, EncipheredFilesRoundTrip)
{
    // A missing file is an empty optional rather than an error, and asking for it does not create
    // it. The empty text saved below must come back as a present, empty string, so the two cases
    // stay distinct.
    EXPECT_EQ(GameTool::LoadFile("never", kKey), std::nullopt);
    EXPECT_FALSE(fs::exists(File("never")));

    for (const char* text : {"", "校名 school"}) {
        GameTool::SaveFile("slot", kKey, text);
        EXPECT_EQ(GameTool::LoadFile("slot", kKey), text);
    }
    GameTool::SaveFile("slot", kKey, "second");
    EXPECT_EQ(GameTool::LoadFile("slot", kKey), "second");
    // The other key has the same length, so it is the mismatch with the stored content that raises
    // the error, not the key's form.
    EXPECT_THROW(GameTool::LoadFile("slot", "fedcba9876543210"), SecretError);

    EXPECT_THROW(GameTool::SaveFile("bad", "short", "x"), SecretError);
    // The unusable key is reported before any file appears under that name.
    EXPECT_FALSE(fs::exists(File("bad")));
    // Names that would leave the data directory are refused before anything is touched.
    for (const char* name : {"../outside", "/tmp/velmora-outside"}) {
        EXPECT_THROW(GameTool::SaveFile(name, kKey, "x"), std::invalid_argument) << name;
        EXPECT_THROW(GameTool::LoadFile(name, kKey), std::invalid_argument) << name;
    }
}

TEST_F(GameToolFiles, UserCodeIsDrawnOnceAndKept)
{
    const std::string first = GameTool::UserCode();
    ASSERT_TRUE(Engine::Settings::HasKey("Talvek.UserIdent"));
    const std::int32_t user = Engine::Settings::GetInt("Talvek.UserIdent");
    // The drawn number has five digits and both ends of the range are included.
    EXPECT_TRUE(user >= 10000 && user <= 99998);
    EXPECT_EQ(first, Prefix() + std::to_string(user));
    EXPECT_EQ(GameTool::UserCode(), first);

    Engine::Settings::DeleteKey("Talvek.UserIdent");
    Engine::Settings::SetInt("GameTool.UserIdent", 12345);
    // With the first key gone, the number under the second key is used. It is not copied over, as
    // the next check shows, and once both keys exist the first one wins.
    EXPECT_EQ(GameTool::UserCode(), Prefix() + "12345");
    EXPECT_FALSE(Engine::Settings::HasKey("Talvek.UserIdent"));
    Engine::Settings::SetInt("Talvek.UserIdent", 54321);
    EXPECT_EQ(GameTool::UserCode(), Prefix() + "54321");
    GameTool::NewUser();
    EXPECT_NE(Engine::Settings::GetInt("Talvek.UserIdent"), 54321);
    // NewUser replaces only the number under the first key.
    EXPECT_EQ(Engine::Settings::GetInt("GameTool.UserIdent"), 12345);
}

TEST(GameToolSizes, PositiveSizeStandsElseTheParentsShare)
{
    auto parent = Engine::GameObject::CreateDetached("parent");
    parent->rect().sizeDelta = {300.0f, 400.0f};
    auto child = Engine::GameObject::CreateDetached("child");
    child->rect().sizeDelta = {200.0f, 50.0f};
    child->rect().anchorMin = {0.0f, 0.0f};
    child->rect().anchorMax = {1.0f, 1.0f};
    auto inset = Engine::GameObject::CreateDetached("inset");
    inset->rect().anchorMin = {0.0f, 0.5f};
    inset->rect().anchorMax = {1.0f, 0.5f};
    inset->rect().sizeDelta = {-30.0f, 0.0f}; // 10 in on the left, 20 on the right
    // The parent is attached first because the children need its pointer. From here on the tree
    // holds the objects, and destroying the parent at the end takes the children with it.
    Engine::GameObject* p = Engine::GameObject::Attach(std::move(parent), nullptr);
    Engine::GameObject* c = Engine::GameObject::Attach(std::move(child), p);
    Engine::GameObject* i = Engine::GameObject::Attach(std::move(inset), p);

    // The child's own 200 is positive and is returned as it stands, although its anchors span the
    // parent's full 300.
    EXPECT_EQ(GameTool::GetXsize(c), 200.0f);
    EXPECT_EQ(GameTool::GetYsize(c), 50.0f);
    // The size of -30 is not positive, so the anchors count: 300 * (1 - 0) - 30 = 270. In height
    // both anchors sit at 0.5, which gives 400 * 0 + 0 = 0.
    EXPECT_EQ(GameTool::GetXsize(i), 270.0f);
    EXPECT_EQ(GameTool::GetYsize(i), 0.0f);
    EXPECT_THROW(GameTool::GetXsize(nullptr), std::invalid_argument);
    Engine::GameObject::DestroyImmediate(p);
}
