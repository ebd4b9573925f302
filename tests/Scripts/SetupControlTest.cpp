/*
 * Boots the real main scene, presses the settings panel's own buttons and checks both the running
 * game and what was stored. In each test Boot() comes first, then GameControl is given the stage
 * panel, and only then is the setup panel shown. The first test reopens the settings database at
 * the end, so that the choices are also checked as stored values. The second replaces the URL
 * opener with a shell script that writes down the address it was handed.
 */
#include "Scripts/SetupControl.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "Engine/Button.h"
#include "Engine/Files.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/Settings.h"
#include "Engine/Url.h"
#include "GameControlFixture.h"
#include "Scripts/GameControl.h"
#include "Scripts/StageManager.h"

namespace {

// The settings panel in the real main scene: every press is stored at once and reaches the game.
class SetupControlTest : public ShellTest::ShellSceneTest {
protected:
    // Paths are relative to the active Canvas, so this and the helpers built on it work only after
    // Boot().
    Engine::GameObject* Node(const std::string& path) { return Engine::GameObject::FindActive("Canvas")->Find(path); }
    bool Shown(const std::string& path) { return Node(path)->activeInHierarchy(); }
    void Press(const std::string& path) { Node(path)->GetComponent<Engine::Button>()->onClick.Invoke(); }
    Engine::Color Tint(const std::string& path) { return Node(path)->GetComponent<Engine::Image>()->color; }
    // Ends in a slash so that a button name can follow. It is a plain character pointer, hence the
    // std::string around it wherever a name is appended.
    static constexpr const char* P = "StagePanel/SetupPanel/Body/";
};

TEST_F(SetupControlTest, AutoSaveAndSpeedAreStoredAndTakeEffect)
{
    // Stored before Boot(), so the game starts with auto save off whatever its default is.
    Engine::Settings::SetInt(GameControl::AutoSaveKey, 0);
    Boot();
    GameControl& game = *GameControl::Instance;
    game.SetPanel(Node("StagePanel"));
    ASSERT_TRUE(StageManager::Instance);
    auto* setup = Node("StagePanel/SetupPanel")->GetComponent<SetupControl>();
    setup->Show(nullptr);
    EXPECT_FALSE(Shown(std::string(P) + "SaveOpenBtn"));
    EXPECT_TRUE(Shown(std::string(P) + "SaveCloseBtn")) << "auto save is off";
    EXPECT_FALSE(Shown(std::string(P) + "SpeedText"));
    EXPECT_EQ(Tint(std::string(P) + "SpeedPanel/NorSpeedBtn"), setup->SpeedOnColor);

    // The visible face tells the current state, so pressing SaveCloseBtn turns saving on and swaps
    // the two faces.
    Press(std::string(P) + "SaveCloseBtn");
    EXPECT_TRUE(Shown(std::string(P) + "SaveOpenBtn"));
    EXPECT_FALSE(Shown(std::string(P) + "SaveCloseBtn"));
    EXPECT_TRUE(game.AutoSave());

    Press(std::string(P) + "SpeedPanel/AddSpeedBtn");
    EXPECT_EQ(game.GameSpeed(), 2);
    // The stage's DayLength field keeps the base value and the time manager holds the divided one.
    // Going from speed 2 to 3 therefore gives a third of the base, not a third of the half.
    EXPECT_FLOAT_EQ(StageManager::Instance->TimeManager().DayLength(), StageManager::Instance->DayLength / 2)
        << "the running game takes the new day length";
    setup->SpeedClick(3);
    EXPECT_EQ(game.GameSpeed(), 3) << "taken as given, though the panel offers only 1 and 2";
    EXPECT_FLOAT_EQ(StageManager::Instance->TimeManager().DayLength(), StageManager::Instance->DayLength / 3);
    // Showing the panel again makes it choose its tints from the stored speed: 3 has no button of
    // its own and lights AddSpeedBtn.
    setup->OnCloseClick();
    setup->Show(nullptr);
    EXPECT_EQ(Tint(std::string(P) + "SpeedPanel/AddSpeedBtn"), setup->SpeedOnColor);
    EXPECT_EQ(Tint(std::string(P) + "SpeedPanel/NorSpeedBtn"), setup->SpeedOffColor);

    Engine::Settings::Open(Engine::Files::DataDirectory() /
                           "SetupControlTest.AutoSaveAndSpeedAreStoredAndTakeEffect.db");
    // The default of -1 is neither expected value, so a key that was never written fails the
    // check.
    EXPECT_EQ(Engine::Settings::GetInt(GameControl::AutoSaveKey, -1), 1);
    EXPECT_EQ(Engine::Settings::GetInt(GameControl::GameSpeedKey, -1), 3);
}

// Without a service host the policy buttons open the documents shipped with the game.
TEST_F(SetupControlTest, PolicyButtonsOpenTheShippedDocumentsWithoutAHost)
{
    namespace fs = std::filesystem;
    const fs::path dir = Engine::Files::DataDirectory() / "opener";
    fs::create_directories(dir);
    const fs::path script = dir / "opener.sh", record = dir / "record.txt";
    // The script writes to a second file and renames it to the record, so the waiting loop cannot
    // read half an address. printf adds no newline, which lets the text be compared exactly.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << (dir / "partial").string() << "' && mv '"
                          << (dir / "partial").string() << "' '" << record.string() << "'\n";
    fs::permissions(script, fs::perms::owner_all);
    Engine::Url::SetOpener(script.string());
    Boot();
    GameControl::Instance->SetPanel(Node("StagePanel"));
    Node("StagePanel/SetupPanel")->GetComponent<SetupControl>()->Show(nullptr);
    for (const char* doc : {"privacy", "service"}) {
        // Without this the record of the first document would end the wait for the second at once.
        fs::remove(record);
        Press(std::string(P) + (std::string(doc) == "privacy" ? "PrivacyButton" : "ServiceButton"));
        // The opener runs as a process of its own, so its result is polled for, up to 500 times 10
        // ms, or 5 seconds. If no record appears, the comparison below fails on an empty string.
        for (int i = 0; i < 500 && !fs::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::stringstream opened;
        opened << std::ifstream(record).rdbuf();
        EXPECT_EQ(opened.str(),
                  "file://" +
                      fs::absolute(fs::path(VELMORA_SOURCE_DIR) / "res/Docs" / (std::string(doc) + ".txt")).string())
            << doc;
    }
    // The opener is a static setting that outlives the test and would still name the script.
    Engine::Url::SetOpener("xdg-open");
}

} // namespace
