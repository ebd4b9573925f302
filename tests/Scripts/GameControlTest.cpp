/*
 * Boots the load and main scenes headless and checks what the shell makes of its resources and its
 * settings store: the panel shown, the music, the stored options, the screen for a broken table
 * and the monthly auto save. A test normally writes its settings or damaged files first, then
 * calls Boot(), and from then on reaches the game through GameControl::Instance and the panels
 * through Node(). The order matters, because the stored values are expected to be in effect once
 * the main scene is up. The sponsor test needs no scene and feeds replies to a GameControl on an
 * inactive object.
 */
#include "Scripts/GameControl.h"

#include "Code/Tool/StorageTool.h"
#include "Engine/GameObject.h"
#include "Engine/Random.h"
#include "Engine/Text.h"
#include "GameControlFixture.h"
#include "SDK/ChnlControl.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/EventManager.h"
#include "Scripts/SaveItem.h"
#include "Scripts/SoundControl.h"
#include "Scripts/StageEntry.h"
#include "Scripts/StageManager.h"

namespace {

// Makes every draw predictable: the integer Range gives the last value below its exclusive upper
// bound, so a pick from two names with a bound of 2 gives index 1, the second name.
struct LastDraw : Engine::IRandomSource {
    std::int32_t Range(std::int32_t, std::int32_t max) override { return max - 1; }
    float Range(float min, float) override { return min; }
};

class GameControlTest : public ShellTest::ShellSceneTest {
protected:
    // Finds the canvas first and then walks down by path, which also reaches panels that are
    // inactive. The canvas is dereferenced unchecked, so a scene with an active one must be
    // loaded.
    Engine::GameObject* Node(const char* path) { return Engine::GameObject::FindActive("Canvas")->Find(path); }
};

TEST_F(GameControlTest, StartsThroughTheLoadSceneIntoTheStartPanelWithMusic)
{
    Boot();
    ASSERT_EQ(Engine::SceneManager::ActiveScene().name(), "main");
    GameControl* game = GameControl::Instance;
    ASSERT_NE(game, nullptr);
    ASSERT_NE(Talvek::SDK::ChnlControl::Instance, nullptr);
    EXPECT_EQ(Talvek::SDK::ChnlControl::Instance->Chnl(), 10000);
    EXPECT_TRUE(Node("StartPanel")->activeSelf());
    EXPECT_FALSE(Node("CreatePanel")->activeSelf());
    EXPECT_FALSE(Node("StagePanel")->activeSelf());
    EXPECT_FALSE(Node("ScreenPanel")->activeSelf());
    ASSERT_NE(SoundControl::Instance, nullptr);
    EXPECT_EQ(SoundControl::Instance->playType(), PlayType::Order);
    ASSERT_FALSE(device->music.empty());
    EXPECT_TRUE(device->music.back()->playing);
    EXPECT_EQ(device->music.back()->clip, "Sound/music1");
    // The ident stays -1 until a slot is chosen; Create(2) below sets it to 2.
    EXPECT_EQ(game->DataManager().GetIdent(), -1);
    // No server host is set: the sponsor names fall back, and nothing is an error.
    EXPECT_EQ(game->RandomSponsor(1), "岚舟工作室");
    EXPECT_FALSE(AnyLogged(Engine::LogLevel::Error)) << Lines();

    game->Create(2);
    EXPECT_EQ(game->DataManager().GetIdent(), 2);
    EXPECT_TRUE(Node("CreatePanel")->activeSelf());
    EXPECT_FALSE(Node("StartPanel")->activeSelf());
    game->Home();
    EXPECT_TRUE(Node("StartPanel")->activeSelf());
    EXPECT_FALSE(Node("CreatePanel")->activeSelf());
}

TEST_F(GameControlTest, MainSceneWithoutThePlatformGoesBackToTheLoadScene)
{
    Engine::Application::Init("main");
    EXPECT_EQ(GameControl::Instance, nullptr);
    Engine::Application::Step(1.0f / 30);
    EXPECT_EQ(Engine::SceneManager::ActiveScene().name(), "load");
    // Waits for the instance, not for the scene's name, because the instance is what the earlier
    // check found missing. The limit of 300 frames at 1/30 s is ten seconds of game time.
    for (int i = 0; i < 300 && !GameControl::Instance; ++i) Engine::Application::Step(1.0f / 30);
    EXPECT_EQ(Engine::SceneManager::ActiveScene().name(), "main");
    EXPECT_NE(GameControl::Instance, nullptr);
}

TEST_F(GameControlTest, StoredSettingsReadWithTheirDefaults)
{
    struct Case {
        int autoSave, speed, agree; // -1: absent
        bool wantAuto;
        int wantSpeed;
        bool wantAgree;
    };
    // Only a stored 1 turns a switch on: auto save 2 and agree 2 both read as false. With the keys
    // absent, auto save is on, the speed is 1 and the agreement is not given.
    for (const Case& c : {Case{-1, -1, -1, true, 1, false}, Case{1, 2, 1, true, 2, true},
                          Case{0, 3, 2, false, 3, false}, Case{2, 0, 0, false, 0, false}}) {
        Restart();
        Engine::Settings::DeleteAll();
        // DeleteAll has just removed the flag that SetUp stored, and without it Boot() would meet
        // the platform's agreement dialog.
        Engine::Settings::SetInt(kAgreementKey, 1);
        const std::pair<const char*, int> stored[] = {{GameControl::AutoSaveKey, c.autoSave},
                                                      {GameControl::GameSpeedKey, c.speed},
                                                      {GameControl::AgreeFlagKey, c.agree}};
        for (const auto& [key, value] : stored)
            if (value >= 0) Engine::Settings::SetInt(key, value);
        // A value other than 0 or 1 shows that the debug flag is kept as a number.
        Engine::Settings::SetInt(GameControl::DebugFlagKey, 5);
        Boot();
        ASSERT_NE(GameControl::Instance, nullptr);
        EXPECT_EQ(GameControl::Instance->AutoSave(), c.wantAuto) << c.autoSave;
        // Any stored speed is taken as it is; the stage counts one below 1 as 1.
        EXPECT_EQ(GameControl::Instance->GameSpeed(), c.wantSpeed) << c.speed;
        EXPECT_EQ(GameControl::Instance->AgreeFlag(), c.wantAgree) << c.agree;
        EXPECT_EQ(GameControl::Instance->DebugFlag(), 5);
    }
}

TEST_F(GameControlTest, SettersStoreTheirValues)
{
    Boot();
    GameControl& game = *GameControl::Instance;
    // The stage panel is made current first because the speed checks below need a StageManager
    // instance.
    game.SetPanel(Node("StagePanel"));
    game.SetAutoSave(false);
    game.SetAgreeFlag(true);
    game.SetGameSpeed(0);
    game.SetDebugFlag(1);
    EXPECT_EQ(game.GameSpeed(), 0);
    ASSERT_TRUE(StageManager::Instance);
    // The length of a day at speed 1; the time manager is expected to hold this divided by the
    // speed, so a third of it at speed 3.
    const float day = StageManager::Instance->DayLength;
    EXPECT_FLOAT_EQ(StageManager::Instance->TimeManager().DayLength(), day) << "a speed below 1 counts as 1";
    game.SetGameSpeed(3);
    EXPECT_FLOAT_EQ(StageManager::Instance->TimeManager().DayLength(), day / 3) << "the running stage takes it";
    game.SetGameSpeed(2);
    EXPECT_FLOAT_EQ(StageManager::Instance->TimeManager().DayLength(), day / 2);
    // Reopens the store on the file SetUp named after this suite and test. If the test is renamed
    // this string must change too, or a different file is opened and the reads below give their
    // default of -1.
    Engine::Settings::Open(Engine::Files::DataDirectory() / "GameControlTest.SettersStoreTheirValues.db");
    EXPECT_EQ(Engine::Settings::GetInt(GameControl::AutoSaveKey, -1), 0);
    EXPECT_EQ(Engine::Settings::GetInt(GameControl::AgreeFlagKey, -1), 1);
    EXPECT_EQ(Engine::Settings::GetInt(GameControl::GameSpeedKey, -1), 2);
    EXPECT_EQ(Engine::Settings::GetInt(GameControl::DebugFlagKey, -1), 1);
}

TEST_F(GameControlTest, BrokenTableIsShownByNameRowAndKeyThenTheProgramQuits)
{
    UseCopy();
    // Rows count from 0, so the text "lots" where a number belongs is in row 1, and the message
    // has to name that row.
    Write("Config/school_param.json", R"([{"key": "AreaInit", "value": 6000}, {"key": "MoneyInit", "value": "lots"}])");
    Boot();
    ASSERT_EQ(Engine::SceneManager::ActiveScene().name(), "main");
    EXPECT_TRUE(Node("ScreenPanel")->activeSelf());
    EXPECT_FALSE(Node("StartPanel")->activeSelf());
    const std::string message = Node("ScreenPanel/Message")->GetComponent<Engine::Text>()->text();
    EXPECT_NE(message.find("school_param"), std::string::npos) << message;
    EXPECT_NE(message.find("row 1"), std::string::npos) << message;
    EXPECT_NE(message.find("value"), std::string::npos) << message;
    EXPECT_TRUE(AnyLogged(Engine::LogLevel::Error));
    EXPECT_TRUE(device->music.empty() || !device->music.back()->playing);
    EXPECT_FALSE(Engine::Quit::Requested());
    // 400 frames of 0.05 s are 20 seconds. A result below 400 means the run ended early, through
    // the quit that is not yet requested on the line before.
    EXPECT_LT(Engine::Application::Run(400, 0.05f), 400);
    EXPECT_TRUE(Engine::Quit::Requested());
}

TEST_F(GameControlTest, SponsorRepliesFillByLevelAndStopAtAFault)
{
    Engine::ScopedRandomSource last(std::make_shared<LastDraw>());
    Engine::GameObject* object = Engine::GameObject::Create("Game");
    object->SetActive(false); // not woken: only the sponsor table is used
    GameControl& game = *object->AddComponent<GameControl>();

    game.FillSponsors(R"({"1": ["甲", "乙"], "3": []})");
    EXPECT_EQ(game.RandomSponsor(1), "乙");
    EXPECT_EQ(game.RandomSponsor(2), "岚舟工作室");
    EXPECT_EQ(game.RandomSponsor(3), "岚舟工作室");

    // Levels are taken in order until one is not a list: "1" is replaced, "2" stops the reading,
    // and "3" keeps falling back although its own list is well formed.
    game.FillSponsors(R"({"1": ["丙"], "2": 5, "3": ["丁"]})");
    EXPECT_EQ(game.RandomSponsor(1), "丙");
    EXPECT_EQ(game.RandomSponsor(2), "岚舟工作室");
    EXPECT_EQ(game.RandomSponsor(3), "岚舟工作室");
    game.FillSponsors("[1]");
    game.FillSponsors(R"({"x": ["戊"]})");
    EXPECT_EQ(game.RandomSponsor(1), "丙");
    int errors = 0;
    for (const auto& [level, line] : logged) errors += level == Engine::LogLevel::Error;
    // One error each for the number under "2", the array in place of an object, and the key "x";
    // the empty list under "3" counts as none.
    EXPECT_EQ(errors, 3);
}

// The monthly auto save, with the shell in the scene: a new school in slot 1 plays from the last
// day of August into the 1st of September.
TEST_F(GameControlTest, FirstOfTheMonthWritesTheAutoSlotOnlyWhenAutoSaveIsOn)
{
    Boot();
    GameControl* game = GameControl::Instance;
    ASSERT_NE(game, nullptr);
    // The data folder is shared: another test's auto save may have left its file.
    std::filesystem::remove(StorageTool::DefaultPath() + "AutoSave.txt");
    // Off comes first, so that the check for a missing file is not met by the file the second pass
    // writes.
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "auto save on" : "auto save off");
        game->SetAutoSave(on);
        game->Create(1);
        ASSERT_TRUE(StageEntry::Join("育才中学", false));
        StageManager& stage = *StageManager::Instance;
        stage.OnGuideCompleted();
        // Drains the start date's events, which could otherwise open a popup and hold the clock
        // before the month changes.
        while (stage.EventManager().RemoveEvent()) {
        }
        stage.TimeManager().Init(1, 8, 31);
        stage.SchoolInfo().IncreaseMoney(4321);
        for (int frame = 0; frame < 300 && stage.TimeManager().CurrentDay() != 1; ++frame)
            Engine::Application::Step(1.0f / 30);
        ASSERT_EQ(stage.TimeManager().CurrentDay(), 1);
        // Read after the date has changed, so it includes whatever the new month booked; the auto
        // save must bring back exactly this sum.
        const std::int64_t money = stage.SchoolInfo().Money();
        const auto saved = game->DataManager().GetAuto();
        if (!on) {
            EXPECT_FALSE(saved) << "nothing written";
            EXPECT_FALSE(std::filesystem::exists(StorageTool::DefaultPath() + "AutoSave.txt"));
            continue;
        }
        ASSERT_TRUE(saved);
        EXPECT_EQ((std::vector<int>{saved->Year(), saved->Month(), saved->Day()}), (std::vector<int>{1, 9, 1}));
        // Makes the running game differ from the saved one, so the money check passes only if Load
        // really puts the saved value back.
        stage.SchoolInfo().IncreaseMoney(1000);
        ASSERT_TRUE(StageEntry::Load(*saved, game->DataManager().LoadAuto()));
        EXPECT_EQ(stage.SchoolInfo().Money(), money);
        EXPECT_EQ(stage.TimeManager().CurrentMonth(), 9);
        EXPECT_EQ(stage.TimeManager().CurrentDay(), 1);
    }
    EXPECT_FALSE(AnyLogged(Engine::LogLevel::Error)) << Lines();
}

} // namespace
