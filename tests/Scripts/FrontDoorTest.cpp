// The title flow end to end, headless, through the real scenes: the agreement on first start, the
// title screen, slot 1, a refused and an accepted school name, the opening guide, ten game days,
// a save and a quit; then a second start that continues the slot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Engine/GameObject.h"
#include "Engine/SaveWorker.h"
#include "Engine/Sdl/Backend.h"
#include "Engine/Sdl/Offscreen.h"
#include "Engine/TestDriver.h"
#include "Engine/Toggle.h"
#include "GameControlFixture.h"
#include "Scripts/Base/TableValue.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/GameControl.h"
#include "Scripts/GuideControl.h"
#include "Scripts/StageManager.h"
#include "Scripts/TipsControl.h"
#include "Scripts/TitleFlowComponents.h"

namespace {

// Holds what the three tests share. SetUp deletes the agreement key, so a test begins as a first
// start unless it sets the key itself; StartGame then leads from the loading scene to the title,
// and Until steps frames until a condition holds. Clicks and text go through the driver by node
// path.
class FrontDoorTest : public ShellTest::ShellSceneTest {
protected:
    void SetUp() override
    {
        ShellSceneTest::SetUp();
        Engine::Settings::DeleteKey(kAgreementKey);
        // Both registrations come before StartGame, which is where the scenes get loaded.
        RegisterStageComponents();
        RegisterTitleFlowComponents();
        Engine::Files::Delete("Word.txt");
        UseCopy();
        shots = std::filesystem::path(Engine::Files::DataDirectory()) / "screens";
        std::filesystem::create_directories(shots);
    }

    void Frames(int n) { driver.StepFrames(n); }
    // The condition is tested before each frame, so one that already holds costs no frame, and
    // once more after the last, so success on the final frame counts. On success it is called
    // twice in a row, so a condition that also clicks must bear the repeat. The default of 600
    // frames at 1/30 second is 20 seconds of game time.
    template <typename F>
    bool Until(F done, int frames = 600)
    {
        for (int i = 0; i < frames && !done(); ++i) Frames(1);
        return done();
    }
    void Shot(const std::string& name)
    {
        // The static initializer runs once per process, so the backend starts with the first
        // picture and later pictures and tests reuse it. The cast to void only keeps the unused
        // variable from raising a warning.
        static bool started = [] {
            Engine::Sdl::Backend::Start({.audio = false});
            return true;
        }();
        (void)started;
        Engine::Sdl::Offscreen screen(540, 960);
        screen.Render();
        EXPECT_TRUE(screen.SavePng((shots / (name + ".png")).string()));
    }
    // From the loading scene to the title, agreeing when the agreement is asked.
    void StartGame(bool expectAgreement)
    {
        Engine::Application::Init("load");
        // When no agreement is due, the full 400 frames, about 13 seconds, pass before asked comes
        // out false. The game moves on meanwhile, so the wait for the main scene below may end at
        // once.
        const bool asked = Until([] { return Engine::GameObject::FindActive("AgrtForm") != nullptr; }, 400);
        EXPECT_EQ(asked, expectAgreement);
        if (asked) {
            ASSERT_TRUE(driver.Click("AgrtForm/Dialog/Agree")) << driver.refusal();
        }
        ASSERT_TRUE(Until([] { return Engine::SceneManager::ActiveScene().name() == "main"; })) << Lines();
        // Gives the new scene two frames before GameControl's Instance is relied on.
        Frames(2);
        ASSERT_NE(GameControl::Instance, nullptr);
    }

    // The prefixes end in a slash so that child names can be appended; they are also passed to
    // IsActive as they stand, to ask about the form itself.
    static constexpr const char* Title = "Canvas/StartPanel/StartForm/";
    static constexpr const char* Slots = "Canvas/StartPanel/StartForm/SaveForm/";
    static constexpr const char* Create = "Canvas/CreatePanel/CreateForm/";
    Engine::TestDriver driver{1.0f / 30};
    std::filesystem::path shots;
};

TEST_F(FrontDoorTest, NewSchoolThenContinueIt)
{
    StartGame(true);
    // The answer is stored, which is why the second start further down expects no agreement.
    EXPECT_EQ(Engine::Settings::GetInt("Talvek.AgrtFlag"), 1);
    EXPECT_TRUE(driver.IsActive(std::string(Title) + "StartButton"));
    Shot("title");

    // Without the box ticked the start button only raises a toast.
    ASSERT_TRUE(driver.Click(std::string(Title) + "StartButton"));
    Frames(2);
    EXPECT_FALSE(driver.IsActive(std::string(Slots)));
    ASSERT_NE(TipsControl::Instace, nullptr);
    EXPECT_EQ(TipsControl::Instace->Moving(), 1u);
    ASSERT_TRUE(driver.Click(std::string(Title) + "Agree")) << driver.refusal();
    // Ticking the box writes the setting at once, without waiting for the start button.
    EXPECT_EQ(Engine::Settings::GetInt(GameControl::AgreeFlagKey), 1);
    ASSERT_TRUE(driver.Click(std::string(Title) + "StartButton"));
    Frames(1);
    ASSERT_TRUE(driver.IsActive(Slots));
    EXPECT_TRUE(driver.IsActive(std::string(Slots) + "ListPanel/Slot1/Create"));
    EXPECT_FALSE(driver.IsActive(std::string(Slots) + "ListPanel/Slot1/Continue"));
    EXPECT_TRUE(driver.IsActive(std::string(Slots) + "AutoPanel/Empty"));
    Shot("slots");

    ASSERT_TRUE(driver.Click(std::string(Slots) + "ListPanel/Slot1/Create")) << driver.refusal();
    Frames(1);
    // The slot is chosen before the creation dialog is filled in, so the new school is later saved
    // to slot 1.
    EXPECT_EQ(GameControl::Instance->DataManager().GetIdent(), 1);
    ASSERT_TRUE(driver.IsActive(std::string(Create) + "Step1Panel"));
    ASSERT_TRUE(driver.Click(std::string(Create) + "Step1Panel/Box/Yes"));
    ASSERT_TRUE(driver.Type(std::string(Create) + "Step3Panel/Box/Name", "毒品"));
    ASSERT_TRUE(driver.Click(std::string(Create) + "Step3Panel/Box/Do"));
    Frames(1);
    // A refused name leaves the dialog open with a prompt and an emptied box, so the next name is
    // typed into a clean field.
    EXPECT_EQ(driver.TextOf(std::string(Create) + "Step3Panel/Box/Prompt"), "名称不可用！");
    EXPECT_EQ(driver.TextOf(std::string(Create) + "Step3Panel/Box/Name"), "");
    ASSERT_TRUE(driver.Type(std::string(Create) + "Step3Panel/Box/Name", "青山"));
    Shot("create");
    ASSERT_TRUE(driver.Click(std::string(Create) + "Step3Panel/Box/Do"));
    Frames(1);
    ASSERT_TRUE(driver.IsActive("Canvas/StagePanel"))
        << driver.TextOf(std::string(Create) + "Step3Panel/Box/Prompt") << Lines();
    ASSERT_NE(StageManager::Instance, nullptr);
    // Only the first two characters were typed; the game adds the ending that makes it a high
    // school's name.
    EXPECT_EQ(StageManager::Instance->SchoolInfo().Name(), "青山高中");
    EXPECT_EQ(StageManager::Instance->State(), StageState::Guide);

    ASSERT_TRUE(driver.IsActive("Canvas/StagePanel/GuideForm"));
    EXPECT_EQ(driver.TextOf("Canvas/StagePanel/TopBar/Name"), "青山高中");
    Frames(3);
    EXPECT_FALSE(driver.TextOf("Canvas/StagePanel/GuideForm/Box/Talk").empty());
    Shot("guide");
    // Each pass clicks once and then lets one frame go by. The result of the click is ignored,
    // because a refused click is simply tried again on the next pass; the guide is over when its
    // form is gone.
    ASSERT_TRUE(Until(
        [&] {
            if (!driver.IsActive("Canvas/StagePanel/GuideForm")) return true;
            driver.Click("Canvas/StagePanel/GuideForm/Click");
            return false;
        },
        200));
    EXPECT_NE(StageManager::Instance->State(), StageState::Guide);

    // Ten days of play, every popup answered with its first button a player would press and the
    // enrolment plan confirmed as proposed.
    TimeManager& clock = StageManager::Instance->TimeManager();
    ASSERT_EQ(clock.CurrentMonth(), 7);
    ASSERT_EQ(clock.CurrentDay(), 1);
    // Each pass does one thing: it stops on day 11, confirms the enrolment plan, or presses the
    // first popup button that accepts a click and lets 0.1 second go by. With the frame that Until
    // adds, such a pass takes about 0.13 second, so 2000 passes allow some 267 seconds for the ten
    // days and their popups.
    ASSERT_TRUE(Until(
        [&] {
            if (clock.CurrentDay() >= 11) return true;
            if (driver.Click("Canvas/StagePanel/EnrollPanel/Body/ConfirmButton")) return false;
            for (const char* button : {"Middle", "Right", "Left"})
                if (driver.Click(std::string("Canvas/StagePanel/PopupPanel/Dialog/") + button)) break;
            driver.StepSeconds(0.1f);
            return false;
        },
        2000))
        << "state " << static_cast<int>(StageManager::Instance->State()) << " " << driver.refusal();
    // clock refers into the stage of this run, so the date is copied out before Restart, to be
    // compared with what the second run loads.
    const int year = clock.CurrentYear(), month = clock.CurrentMonth(), day = clock.CurrentDay();
    EXPECT_EQ(month, 7);
    EXPECT_GE(day, 5) << "state " << static_cast<int>(StageManager::Instance->State());
    EXPECT_EQ(driver.TextOf("Canvas/StagePanel/TopBar/Date/Day"), std::to_string(day));
    EXPECT_FALSE(driver.TextOf("Canvas/StagePanel/TopBar/Money").empty());
    Shot("stage");
    // The save has to succeed before the quit, as the second start knows the school only from its
    // slot.
    ASSERT_TRUE(StageManager::Instance->SaveData(false));
    Engine::Quit::Request();
    Restart();

    StartGame(false);
    Frames(1);
    // The box is not ticked again: the start button works because the earlier tick was stored.
    ASSERT_TRUE(driver.Click(std::string(Title) + "StartButton"));
    Frames(1);
    EXPECT_EQ(driver.TextOf(std::string(Slots) + "ListPanel/Slot1/Name"), "青山高中");
    // Month and day carry no leading zeros, so day 11 of July in year 1 reads 1年7月11日.
    EXPECT_EQ(driver.TextOf(std::string(Slots) + "ListPanel/Slot1/Date"),
              std::to_string(year) + "年" + std::to_string(month) + "月" + std::to_string(day) + "日");
    ASSERT_TRUE(driver.Click(std::string(Slots) + "ListPanel/Slot1/Continue")) << driver.refusal();
    Frames(1);
    ASSERT_TRUE(driver.IsActive("Canvas/StagePanel")) << Lines();
    EXPECT_EQ(StageManager::Instance->SchoolInfo().Name(), "青山高中");
    EXPECT_EQ(StageManager::Instance->TimeManager().CurrentYear(), year);
    EXPECT_EQ(StageManager::Instance->TimeManager().CurrentMonth(), month);
    EXPECT_EQ(StageManager::Instance->TimeManager().CurrentDay(), day);
}

TEST_F(FrontDoorTest, SlotScreenDeletesRestartsAndWarns)
{
    // Both consents are preset, so the test reaches the slot list without the agreement or the
    // toast.
    Engine::Settings::SetInt("Talvek.AgrtFlag", 1);
    Engine::Settings::SetInt(GameControl::AgreeFlagKey, 1);
    {
        // A separate store writes the slots before the game starts, and its scope ends before the
        // game's own store is used.
        DataManager earlier;
        auto game = [](const char* name) {
            // A name and a date are enough here, because the test lists, deletes or restarts these
            // slots and does not play one of them.
            const Velmora::Base::Table table{{"school", {{"name", name}}}, {"year", 3}, {"month", 9}, {"day", 1}};
            return SavedGame{std::make_shared<const std::string>(Velmora::Base::WriteJson(table)), 3, 9, 1, name};
        };
        for (int slot : {1, 2, 3}) {
            earlier.SetIdent(slot);
            ASSERT_TRUE(earlier.Save(game(slot == 2 ? "乙高中" : "甲高中")));
        }
        ASSERT_TRUE(earlier.SaveAuto(game("乙高中")));
    }
    // Slot 3's game damaged on disk and in the store, once its write is done.
    Engine::SaveWorker::Wait();
    // The wait above matters because a write still under way could land after this and put the
    // good data back. Both copies are spoiled, so that neither can stand in for the other.
    Engine::Settings::SetString("Data3", "garbage");
    Engine::Files::Write("Save3.txt", "garbage");
    StartGame(false);
    DataManager& store = GameControl::Instance->DataManager();
    const std::string list = std::string(Slots) + "ListPanel/";

    ASSERT_TRUE(driver.Click(std::string(Title) + "StartButton"));
    EXPECT_EQ(driver.TextOf(list + "Slot2/Name"), "乙高中");
    EXPECT_EQ(driver.TextOf(list + "Slot2/Date"), "3年9月1日");
    EXPECT_EQ(driver.TextOf(std::string(Slots) + "AutoPanel/Name"), "乙高中");

    // Deleting slot 2 leaves the auto slot made from it.
    ASSERT_TRUE(driver.Click(list + "Slot2/Delete"));
    // Deleting asks first and names the school, so nothing is removed until the confirm button is
    // clicked.
    EXPECT_EQ(driver.TextOf(std::string(Slots) + "NextPanel/Box/Content"), "确认删除乙高中存档吗？");
    ASSERT_TRUE(driver.Click(std::string(Slots) + "NextPanel/Box/Confirm"));
    EXPECT_FALSE(driver.IsActive(std::string(Slots) + "NextPanel"));
    EXPECT_TRUE(driver.IsActive(list + "Slot2/Empty"));
    EXPECT_TRUE(driver.IsActive(list + "Slot2/Create"));
    EXPECT_FALSE(store.Get(2).has_value());
    EXPECT_TRUE(driver.IsActive(std::string(Slots) + "AutoPanel/Continue"));

    // An unreadable slot warns and stays listed.
    ASSERT_TRUE(driver.Click(list + "Slot3/Continue"));
    // The failed load leaves the player on the title with the slot list still in place, not on a
    // half-built stage.
    EXPECT_TRUE(driver.IsActive(std::string(Slots) + "WarnPanel"));
    ASSERT_TRUE(driver.Click(std::string(Slots) + "WarnPanel/Box/Confirm"));
    EXPECT_FALSE(driver.IsActive(std::string(Slots) + "WarnPanel"));
    EXPECT_TRUE(driver.IsActive(list + "Slot3/Name"));
    EXPECT_TRUE(driver.IsActive("Canvas/StartPanel"));

    // Starting over: cancel keeps the slot; confirm removes it before the creation dialog opens.
    ASSERT_TRUE(driver.Click(list + "Slot1/Restart"));
    EXPECT_EQ(driver.TextOf(std::string(Slots) + "NextPanel/Box/Content"), "确认重开甲高中存档吗？");
    ASSERT_TRUE(driver.Click(std::string(Slots) + "NextPanel/Box/Cancel"));
    EXPECT_TRUE(store.Get(1).has_value());
    ASSERT_TRUE(driver.Click(list + "Slot1/Restart"));
    ASSERT_TRUE(driver.Click(std::string(Slots) + "NextPanel/Box/Confirm"));
    EXPECT_FALSE(store.Get(1).has_value());
    // The slot stays selected although its game is gone, so the school created next takes its
    // place.
    EXPECT_EQ(store.GetIdent(), 1);
    EXPECT_TRUE(driver.IsActive(std::string(Create) + "Step1Panel"));
    EXPECT_FALSE(driver.IsActive("Canvas/StartPanel"));
}

TEST_F(FrontDoorTest, TitleSwitchesAgreementAndDebug)
{
    Engine::Settings::SetInt("Talvek.AgrtFlag", 1);
    Engine::Settings::SetInt(GameControl::AgreeFlagKey, 1);
    StartGame(false);
    const std::string agree = std::string(Title) + "Agree";
    // The toggle takes its state from the stored setting when the title opens.
    EXPECT_TRUE(driver.Node(agree).GetComponent<Engine::Toggle>()->isOn());
    ASSERT_TRUE(driver.Click(agree));
    EXPECT_EQ(Engine::Settings::GetInt(GameControl::AgreeFlagKey), 0);
    ASSERT_TRUE(driver.Click(std::string(Title) + "StartButton"));
    Frames(1);
    // Taking the tick away blocks the start button again at once, with the same single toast as on
    // a first start.
    EXPECT_FALSE(driver.IsActive(Slots));
    EXPECT_EQ(TipsControl::Instace->Moving(), 1u);

    EXPECT_FALSE(driver.IsActive(std::string(Title) + "Prompt"));
    ASSERT_TRUE(driver.Click(std::string(Title) + "DebugButton"));
    // The button works as a switch: the first click turns debug mode on, the second turns it off
    // and leaves the stored flag at 0.
    EXPECT_EQ(driver.TextOf(std::string(Title) + "Prompt"), "你已开启调试模式！");
    ASSERT_TRUE(driver.Click(std::string(Title) + "DebugButton"));
    EXPECT_EQ(driver.TextOf(std::string(Title) + "Prompt"), "你已关闭调试模式！");
    EXPECT_EQ(Engine::Settings::GetInt(GameControl::DebugFlagKey), 0);

    ASSERT_TRUE(driver.Click(std::string(Title) + "CadpaButton"));
    EXPECT_TRUE(driver.IsActive(std::string(Title) + "CadpaPanel"));
    ASSERT_TRUE(driver.Click(std::string(Title) + "CadpaPanel/Box/Close"));
    EXPECT_FALSE(driver.IsActive(std::string(Title) + "CadpaPanel"));
    // Exit comes last because it asks for a quit. The request is only recorded, so the test can
    // still read it afterwards.
    ASSERT_TRUE(driver.Click(std::string(Title) + "ExitButton"));
    EXPECT_TRUE(Engine::Quit::Requested());
}

} // namespace
