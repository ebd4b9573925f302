// The in-game menu in the real main scene, played through the test driver: the groups and the
// pause, every entry's screen and the way back, the menu button per stage state, the add-money
// button, saving into the slot and the score upload against a local server, and leaving the game
// for the title and coming back.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <string>
#include <thread>
#include <vector>

#include "Code/Tool/NetworkTool.h"
#include "Engine/Button.h"
#include "Engine/Device.h"
#include "Engine/Files.h"
#include "Engine/GameObject.h"
#include "Engine/Sdl/Backend.h"
#include "Engine/TestDriver.h"
#include "GameControlFixture.h"
#include "RenderShot.h"
#include "SDK/Base/NetHandler.h"
#include "Scripts/Base/TextFormat.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Conf/SchoolLevel.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/GameConfig.h"
#include "Scripts/GameControl.h"
#include "Scripts/HandleControl.h"
#include "Scripts/SaveItem.h"
#include "Scripts/ScreenControl.h"
#include "Scripts/ShowControl.h"
#include "Scripts/StageManager.h"
#include "Scripts/TipsControl.h"
#include "Scripts/WordControl.h"
#include "UrlRecorder.h"
#include "WordControlServer.h"

namespace {

// These prefixes end in a slash so that a child's name can be appended directly.
const std::string Menu = "Canvas/StagePanel/Menu/";
const std::string Stage = "Canvas/StagePanel/";
const std::string Slots = "Canvas/StartPanel/StartForm/SaveForm/";
// The order is that of the last five values Panels() returns, so the expected lists in the tests
// depend on it. Each name also forms its node names, such as "SchoolPanel" and "SchoolButton".
const char* const Groups[] = {"School", "Teacher", "Student", "Hardware", "System"};

// Boots to the title before each test; the test then calls StartSchool() to get a running stage
// and the menu pointer. From there it acts through the driver's clicks, as a player would, and
// reads the outcome from the shown panels, the stage's state and the stores. The waiting helpers
// are bounded, so a condition that never comes fails the test instead of hanging it.
class HandleControlTest : public ShellTest::ShellSceneTest {
protected:
    void SetUp() override
    {
        ShellSceneTest::SetUp();
        // An ASSERT inside BootToTitle() only leaves that function; the macro makes SetUp stop as
        // well.
        ASSERT_NO_FATAL_FAILURE(BootToTitle());
    }

    // A new school in slot 1, past its guide, with the start date's events dropped: state Work.
    void StartSchool(bool check)
    {
        // The slot is chosen before joining, because the later saves go into the current one. The
        // function may be called again in the same test, which starts another school over the
        // running one. The check argument goes on to StageEntry::Join: with true, an upload does
        // not ask the word service about the name again.
        GameControl::Instance->Create(1);
        JoinPastGuide("青山高中", check);
        // Looked up only after joining, when the stage is on screen.
        menu = driver.Node(Menu).GetComponent<HandleControl>();
        ASSERT_NE(menu, nullptr);
    }
    StageManager& stage() { return *StageManager::Instance; }
    bool Shown(const std::string& path) { return driver.IsActive(path); }
    // Which of the menu and its five groups are shown, in that order.
    std::vector<bool> Panels()
    {
        // Gives six values, the menu first: {true, false, false, true, false, false} is the open
        // menu with the Student group.
        std::vector<bool> shown{Shown(Menu + "MenuPanel")};
        for (const char* group : Groups) shown.push_back(Shown(Menu + group + "Panel"));
        return shown;
    }
    bool Click(const std::string& path) { return driver.Click(path); }
    // Steps frames, letting the local server answer, until done or five seconds pass.
    template <typename F>
    bool Await(F done)
    {
        // Frames are stepped and real time passes in turn, because the server answers in real time
        // while the game takes up a reply only when it runs. 500 rounds of at least 10 ms make the
        // five seconds.
        for (int i = 0; i < 500 && !done(); ++i) {
            driver.StepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Asked once more after the loop, so a condition met in the last round still counts.
        return done();
    }
    // How often text is queued or running on the ticker.
    int OnTicker(const std::string& text)
    {
        // The text being shown is counted apart from the queue. A result of 1 therefore means
        // exactly one announcement, whether it is waiting or already running.
        int n = driver.TextOf(Stage + "TopBar/Ticker/Text") == text ? 1 : 0;
        for (const std::string& queued : ShowControl::Instance->Queue()) n += queued == text;
        return n;
    }
    // Answers what the days brought with the first button a player would press, until the game runs.
    void AnswerPopups()
    {
        // 600 rounds of 0.1 s allow a minute of game time. The loop ends on the state and not on a
        // missing popup, as one answer may be followed by another event.
        for (int i = 0; i < 600 && stage().State() != StageState::Work; ++i) {
            // A click on a button that is not on screen returns false, so the attempts fall
            // through to the next candidate, and the break keeps it to one press per round.
            if (!Click(Stage + "EnrollPanel/Body/ConfirmButton"))
                for (const char* button : {"Middle", "Right", "Left"})
                    if (Click(Stage + "PopupPanel/Dialog/" + button)) break;
            driver.StepSeconds(0.1f);
        }
        ASSERT_EQ(stage().State(), StageState::Work) << driver.refusal();
    }
    // A school level-up popup on the stage.
    void ShowLevelUp()
    {
        // The event is filled in before it is appended, since the move hands it over to the
        // manager. The frame afterwards lets the stage take it up and open the popup.
        auto level = stage().EventManager().AllocEvent();
        level->SetName("LevelUp");
        level->SetInt("old_level", 1);
        level->SetInt("new_level", 2);
        stage().EventManager().AppendEvent(std::move(level));
        driver.StepFrames(1);
    }
    std::string Prompt(const char* key)
    {
        // Formats the prompt with no arguments, so the result can be compared directly with a text
        // on the ticker.
        return Velmora::Base::Format(Velmora::Conf::ConfManager::Instance().PromptKey(key), {});
    }

    Engine::TestDriver driver{1.0f / 30};
    // Null until StartSchool() has run.
    HandleControl* menu = nullptr;
};

TEST_F(HandleControlTest, GroupsToggleEachOtherWhileTheMenuKeepsTheGamePaused)
{
    StartSchool(false);
    EXPECT_EQ(Panels(), (std::vector<bool>{false, false, false, false, false, false}))
        << "the game begins with the menu closed";
    ASSERT_TRUE(Click(Menu + "MenuButton")) << driver.refusal();
    EXPECT_EQ(stage().State(), StageState::Pause);
    EXPECT_EQ(Panels(), (std::vector<bool>{true, false, false, false, false, false}));

    // Opening a second group closes the first, and a second click on the same group closes it
    // without leaving the menu: Student, then Teacher, then none.
    ASSERT_TRUE(Click(Menu + "MenuPanel/StudentButton"));
    EXPECT_EQ(Panels(), (std::vector<bool>{true, false, false, true, false, false}));
    ASSERT_TRUE(Click(Menu + "MenuPanel/TeacherButton"));
    EXPECT_EQ(Panels(), (std::vector<bool>{true, false, true, false, false, false}));
    EXPECT_EQ(stage().State(), StageState::Pause);
    ASSERT_TRUE(Click(Menu + "MenuPanel/TeacherButton"));
    EXPECT_EQ(Panels(), (std::vector<bool>{true, false, false, false, false, false}));
    EXPECT_EQ(stage().State(), StageState::Pause);

    // The clock stands still while the menu is open, and runs again once it is closed.
    const int day = stage().TimeManager().CurrentDay();
    // The same 2.5 seconds move the date once the menu is closed, as checked below, so an
    // unchanged day here really means a stopped clock.
    driver.StepSeconds(2.5f);
    EXPECT_EQ(stage().TimeManager().CurrentDay(), day);
    // Opens a group again, so that closing the menu has one to close.
    ASSERT_TRUE(Click(Menu + "MenuPanel/HardwareButton"));
    ASSERT_TRUE(Click(Menu + "MenuButton"));
    EXPECT_EQ(Panels(), (std::vector<bool>{false, false, false, false, false, false}))
        << "closing the menu closes its groups";
    EXPECT_EQ(stage().State(), StageState::Work);
    driver.StepSeconds(2.5f);
    EXPECT_GT(stage().TimeManager().CurrentDay(), day);
}

TEST_F(HandleControlTest, EveryEntryOpensItsScreenOverTheMenuAndClosingReturnsToIt)
{
    struct Entry {
        const char* group;
        const char* entry;
        const char* screen;
    };
    // Neighbouring rows share a group, so the test mostly stays within one open group and changes
    // it when the next begins. The screen's node name is written out, since it is looked up under
    // the stage and not under the group's panel.
    const Entry entries[] = {
        {"School", "Status", "StatusPanel"},    {"School", "Corpor", "CorporPanel"},
        {"School", "Policy", "PolicyPanel"},    {"School", "Past", "PastPanel"},
        {"School", "Budget", "BudgetPanel"},    {"School", "Achieve", "AchievePanel"},
        {"Teacher", "Employ", "EmployPanel"},   {"Teacher", "Tdetail", "TdetailPanel"},
        {"Teacher", "Tstate", "TstatePanel"},   {"Teacher", "Twage", "TwagePanel"},
        {"Teacher", "Tretire", "TretirePanel"}, {"Teacher", "Thelp", "ThelpPanel"},
        {"Student", "Sdetail", "SdetailPanel"}, {"Student", "Sstate", "SstatePanel"},
        {"Student", "Scourse", "ScoursePanel"}, {"Hardware", "Hdetail", "HdetailPanel"},
        {"Hardware", "Hstate", "HstatePanel"},  {"Hardware", "Hbuild", "HbuildPanel"},
        {"Hardware", "Hkeep", "HkeepPanel"},    {"Hardware", "Hhelp", "HhelpPanel"},
        {"System", "Setup", "SetupPanel"},      {"System", "Rank", "RankPanel"},
    };
    StartSchool(false);
    ASSERT_TRUE(Click(Menu + "MenuButton"));
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.entry);
        // The group's button is a toggle: pressed while its panel is already open, it would close
        // it and the entry could not be clicked.
        if (!Shown(Menu + e.group + "Panel")) {
            ASSERT_TRUE(Click(Menu + "MenuPanel/" + e.group + "Button"));
        }
        // The state to return to. The screen hides the menu and all groups, and closing it must
        // restore exactly this set.
        const std::vector<bool> before = Panels();
        ASSERT_TRUE(Click(Menu + e.group + "Panel/" + e.entry)) << driver.refusal();
        EXPECT_TRUE(Shown(Stage + e.screen));
        EXPECT_EQ(Panels(), (std::vector<bool>{false, false, false, false, false, false}));
        EXPECT_EQ(stage().State(), StageState::Pause);
        // Two frames run with the screen open, so that an error in its first frames reaches the
        // log checked at the end.
        driver.StepFrames(2);
        // The screens share this component, so they can all be closed the same way without knowing
        // where each has its close button.
        auto* screen = driver.Node(Stage + e.screen).GetComponent<ScreenControl>();
        ASSERT_NE(screen, nullptr);
        screen->OnCloseClick();
        EXPECT_FALSE(Shown(Stage + e.screen));
        EXPECT_EQ(Panels(), before);
        EXPECT_EQ(stage().State(), StageState::Pause);
    }
    EXPECT_FALSE(AnyLogged(Engine::LogLevel::Error)) << Lines();
}

// The recommended games hide the menu until their dialog closes, and without a list (no service
// host) the dialog opens with no rows; the forum opens its page through the channel and leaves the
// menu as it is. Neither speaks on the ticker.
TEST_F(HandleControlTest, RecommendedGamesReturnToTheMenuAndTheForumKeepsIt)
{
    Engine::Sdl::Backend::Start({.audio = false});
    // Records the addresses the game opens into a file, one per line, instead of showing them;
    // hence the newline in the expected text.
    UrlRecorder opener(Engine::Files::DataDirectory() / "opened.txt");
    StartSchool(false);
    ASSERT_TRUE(Click(Menu + "MenuButton"));
    ASSERT_TRUE(Click(Menu + "MenuPanel/SystemButton"));
    // Taken with the System group open. The dialog must bring this set back after hiding it, and
    // the forum must not change it at all.
    const std::vector<bool> open = Panels();
    const std::deque<std::string> ticker = ShowControl::Instance->Queue();
    ASSERT_TRUE(Click(Menu + "SystemPanel/Recom"));
    // The dialog is a root object of its own, outside the canvas, so its path has no prefix.
    ASSERT_TRUE(driver.IsActive("RecForm"));
    EXPECT_FALSE(driver.IsActive("RecForm/Body/View/Content/RecPage")) << "no rows";
    EXPECT_EQ(Panels(), (std::vector<bool>{false, false, false, false, false, false}));
    EXPECT_EQ(stage().State(), StageState::Pause);
    RenderShot::Shoot("handle", "RecFormEmpty", {"RecForm"});
    ASSERT_TRUE(Click("RecForm/Body/Close")) << driver.refusal();
    driver.StepFrames(1);
    // A missing node, not just an inactive one: the dialog is destroyed, and the frame before this
    // line gives that time to happen.
    EXPECT_EQ(driver.Find("RecForm"), nullptr) << "the dialog is gone";
    EXPECT_EQ(Panels(), open);

    // The host is set only now, because the empty list above depends on there being none.
    Engine::Settings::SetString(Talvek::SDK::NetHandler::ServHostKey, "https://host.test");
    ASSERT_TRUE(Click(Menu + "SystemPanel/Forum"));
    EXPECT_EQ(opener.Opened(), "https://host.test/talvek/forum.html\n");
    EXPECT_EQ(Panels(), open);
    EXPECT_EQ(ShowControl::Instance->Queue(), ticker);
}

TEST_F(HandleControlTest, MenuButtonIsOffWhileAPopupTheGuideOrTheSponsorIsOnScreen)
{
    StartSchool(false);
    auto* button = driver.Node(Menu + "MenuButton").GetComponent<Engine::Button>();
    struct Case {
        StageState state;
        bool on;
    };
    // The cases alternate between off and on, starting from Work where the button is on. Each one
    // thus needs a real change, and a button that ignored a state would be caught.
    for (const Case& c : {Case{StageState::Popup, false}, Case{StageState::Work, true}, Case{StageState::Guide, false},
                          Case{StageState::Pause, true}, Case{StageState::Special, false}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        stage().SetState(c.state);
        // The button has to be both invisible and unresponsive, so its face and its interactable
        // flag are checked separately.
        EXPECT_EQ(Shown(Menu + "MenuButton/Face"), c.on);
        EXPECT_EQ(button->interactable, c.on);
    }
    // The last case left the button off, and a click would be refused in that state.
    stage().SetState(StageState::Work);
    ASSERT_TRUE(Click(Menu + "MenuButton"));
    ASSERT_TRUE(Click(Menu + "MenuPanel/SchoolButton"));
    // Leaving the game (Init) closes everything and forgets the record.
    stage().SetState(StageState::Init);
    EXPECT_EQ(Panels(), (std::vector<bool>{false, false, false, false, false, false}));
    // With the record emptied, a later game cannot reopen panels that were open in this one.
    EXPECT_TRUE(menu->PanelRecord().empty());
    EXPECT_FALSE(button->interactable);
}

TEST_F(HandleControlTest, AddMoneyButtonOpensTheSponsorAndStaysOffUntilItCloses)
{
    StartSchool(false);
    const std::string add = Stage + "TopBar/AddButton";
    ASSERT_TRUE(Click(add)) << driver.refusal();
    EXPECT_TRUE(Shown(Stage + "SponsorPanel"));
    // Special is one of the states in which the menu button is off, so the sponsor and the menu
    // cannot be open together.
    EXPECT_EQ(stage().State(), StageState::Special);
    EXPECT_FALSE(driver.Node(add).GetComponent<Engine::Button>()->interactable);
    EXPECT_FALSE(Shown(Menu + "MenuButton/Face"));
    driver.StepFrames(10);
    ASSERT_TRUE(Click(Stage + "SponsorPanel/Body/ButtonPanel1/CloseButton")) << driver.refusal();
    EXPECT_TRUE(driver.Node(add).GetComponent<Engine::Button>()->interactable);
    EXPECT_EQ(stage().State(), StageState::Work);
    EXPECT_TRUE(Shown(Menu + "MenuButton/Face"));
}

TEST_F(HandleControlTest, ShareRewardAddsTheLevelsRepute)
{
    StartSchool(false);
    const std::int32_t repute = stage().SchoolInfo().Repute();
    menu->OnShareCall();
    // The expected reward is read from the row of the school's current level, so the test holds
    // when the shipped figures are changed.
    const auto& level = *Velmora::Conf::ConfManager::Instance().SchoolLevels.Get(stage().SchoolInfo().Level());
    EXPECT_EQ(stage().SchoolInfo().Repute(), repute + level.share_add);
}

// The stage with the menu closed, open, and each group open, drawn headless into PNGs.
TEST_F(HandleControlTest, MenuDrawsClosedOpenAndWithEachGroup)
{
    Engine::Sdl::Backend::Start({.audio = false});
    StartSchool(false);
    RenderShot::Shoot("handle", "closed", {"StagePanel/TopBar", "StagePanel/Menu/MenuButton"});
    ASSERT_TRUE(Click(Menu + "MenuButton"));
    RenderShot::Shoot("handle", "open", {"StagePanel/Menu/MenuPanel", "StagePanel/Menu/MenuButton"});
    // No group is closed between the pictures, since opening the next one does that.
    for (const char* group : Groups) {
        ASSERT_TRUE(Click(Menu + "MenuPanel/" + group + "Button"));
        RenderShot::Shoot("handle", group,
                          {"StagePanel/Menu/MenuPanel", std::string("StagePanel/Menu/") + group + "Panel"});
    }
    // The question before leaving a game the automatic saves do not keep.
    GameControl::Instance->SetAutoSave(false);
    // The loop ended on System, the last of Groups, so its panel is open and the exit can be
    // clicked at once. Another order would need a click on its button first.
    ASSERT_TRUE(Click(Menu + "SystemPanel/Exit"));
    RenderShot::Shoot("handle", "exit", {"StagePanel/ExitPrompt"});
}

// Save into slot 1, leave for the title, find the slot listed, continue it; then leave again and
// start a new school in slot 2. Toasts, popups and the clock work after each return.
TEST_F(HandleControlTest, SaveExitAndContinueOrStartAgain)
{
    StartSchool(false);
    // Year 2, month 3, day 15, which EncodeTime() gives as 2 * 10000 + 3 * 100 + 15 = 20315.
    stage().TimeManager().Init(2, 3, 15);
    stage().SchoolInfo().IncreaseMoney(4321);
    // The sum the save below stores, and the one expected back after continuing.
    const std::int64_t money = stage().SchoolInfo().Money();
    ASSERT_TRUE(Click(Menu + "MenuButton"));
    ASSERT_TRUE(Click(Menu + "MenuPanel/SystemButton"));
    ASSERT_TRUE(Click(Menu + "SystemPanel/Save"));
    ASSERT_TRUE(GameControl::Instance->DataManager().Get(1).has_value()) << "the menu's save writes the current slot";
    // One more than was saved. Should leaving unsaved write the game after all, the continued
    // school would be off by 1.
    stage().SchoolInfo().IncreaseMoney(1);
    // With auto save off the player is asked first: cancel stays, "直接退出" leaves unsaved.
    GameControl::Instance->SetAutoSave(false);
    const std::string ask = Stage + "ExitPrompt/Dialog/";
    ASSERT_TRUE(Click(Menu + "SystemPanel/Exit"));
    ASSERT_TRUE(Shown(Stage + "ExitPrompt"));
    EXPECT_EQ(stage().State(), StageState::Pause);
    // The question's buttons are named by position: Left cancels, Middle leaves without saving and
    // Right saves first.
    ASSERT_TRUE(Click(ask + "Left"));
    EXPECT_FALSE(Shown(Stage + "ExitPrompt"));
    EXPECT_TRUE(Shown(Menu + "SystemPanel")) << "cancel leaves the menu as it was";
    ASSERT_TRUE(Click(Menu + "SystemPanel/Exit"));
    ASSERT_TRUE(Click(ask + "Middle"));
    EXPECT_FALSE(Shown(Stage + "ExitPrompt"));
    EXPECT_EQ(stage().State(), StageState::Init);
    EXPECT_TRUE(Shown("Canvas/StartPanel"));
    EXPECT_FALSE(Shown("Canvas/StagePanel"));

    // A toast appended right after leaving shows that the tips still run while the stage is
    // hidden.
    TipsControl::Instace->Append("欢迎回来");
    driver.StepFrames(2);
    EXPECT_EQ(TipsControl::Instace->Moving(), 1u) << "toasts run on the title";
    ASSERT_TRUE(Click("Canvas/StartPanel/StartForm/StartButton"));
    EXPECT_EQ(driver.TextOf(Slots + "ListPanel/Slot1/Name"), "青山高中");
    EXPECT_EQ(driver.TextOf(Slots + "ListPanel/Slot1/Date"), "2年3月15日");
    ASSERT_TRUE(Click(Slots + "ListPanel/Slot1/Continue")) << driver.refusal();
    ASSERT_TRUE(Shown("Canvas/StagePanel"));
    EXPECT_EQ(stage().SchoolInfo().Name(), "青山高中");
    EXPECT_EQ(stage().SchoolInfo().Money(), money) << "the menu's save, not the game left unsaved";
    EXPECT_EQ(stage().TimeManager().EncodeTime(), 20315);
    EXPECT_EQ(stage().State(), StageState::Work);
    EXPECT_TRUE(Shown(Menu + "MenuButton/Face"));
    EXPECT_EQ(Panels(), (std::vector<bool>{false, false, false, false, false, false}));

    // Leaving went through the state Init, so the test now checks that events, popups and the
    // clock have all come back to life.
    ShowLevelUp();
    EXPECT_TRUE(Shown(Stage + "PopupPanel")) << "popups run after continuing";
    EXPECT_EQ(stage().State(), StageState::Popup);
    EXPECT_FALSE(Shown(Menu + "MenuButton/Face"));
    AnswerPopups();
    // Events still waiting would open further popups and stop the clock during the 1.2 seconds
    // that follow.
    while (stage().EventManager().RemoveEvent()) {
    }
    driver.StepSeconds(1.2f);
    EXPECT_GT(stage().TimeManager().EncodeTime(), 20315) << "the clock runs after continuing";
    // The days just passed may have brought popups, and the menu button is off while one is shown.
    AnswerPopups();

    // Leaving again, asked and answered "保存并退出", then with auto save on: each time the game
    // is written as it is left, into its own slot, then into the auto slot only.
    const auto date = [](const std::optional<SaveItem>& item) {
        return item ? item->Year() * 10000 + item->Month() * 100 + item->Day() : 0;
    };
    std::int32_t saved_by_hand = 0;
    // Off comes first: that pass writes slot 1 by hand, and the second then checks that the auto
    // save has not touched it.
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "auto save on" : "save and leave");
        // The first pass still has the stage on screen. The second begins on the title, where the
        // first one left, and has to continue slot 1.
        if (!Shown("Canvas/StagePanel")) {
            ASSERT_TRUE(Click("Canvas/StartPanel/StartForm/StartButton"));
            ASSERT_TRUE(Click(Slots + "ListPanel/Slot1/Continue")) << driver.refusal();
            // Lets the date move on from the one saved by hand, so that the two slots end up with
            // different dates and can be told apart.
            driver.StepSeconds(1.2f);
            AnswerPopups();
        }
        GameControl::Instance->SetAutoSave(on);
        // Read before the menu is opened, which pauses the game, so this is also the date at which
        // it is left.
        const std::int32_t left_at = stage().TimeManager().EncodeTime();
        ASSERT_TRUE(Click(Menu + "MenuButton"));
        ASSERT_TRUE(Click(Menu + "MenuPanel/SystemButton"));
        ASSERT_TRUE(Click(Menu + "SystemPanel/Exit"));
        // With auto save on no question is asked, and there would be no button to press.
        if (!on) {
            ASSERT_TRUE(Click(ask + "Right"));
        }
        EXPECT_TRUE(Shown("Canvas/StartPanel"));
        DataManager& store = GameControl::Instance->DataManager();
        EXPECT_EQ(date(on ? store.GetAuto() : store.Get(1)), left_at);
        if (on) {
            EXPECT_EQ(date(store.Get(1)), saved_by_hand) << "the auto save leaves the slot saved by hand";
        } else {
            saved_by_hand = left_at;
        }
    }

    ASSERT_TRUE(Click("Canvas/StartPanel/StartForm/StartButton"));
    ASSERT_TRUE(Click(Slots + "ListPanel/Slot2/Create")) << driver.refusal();
    const std::string create = "Canvas/CreatePanel/CreateForm/";
    ASSERT_TRUE(Click(create + "Step1Panel/Box/Yes"));
    // Only the first part of the name is typed; the school kind is added to it, giving "白鹭高中".
    ASSERT_TRUE(driver.Type(create + "Step3Panel/Box/Name", "白鹭"));
    ASSERT_TRUE(Click(create + "Step3Panel/Box/Do"));
    // The stage does not have to be up right after the click, so the test waits for it instead of
    // counting frames.
    ASSERT_TRUE(Await([&] { return Shown("Canvas/StagePanel"); })) << Lines();
    EXPECT_EQ(stage().SchoolInfo().Name(), "白鹭高中");
    EXPECT_EQ(stage().State(), StageState::Guide);
    // Year 1, month 7, day 1: the start date of a new school, not the date of the one just left.
    EXPECT_EQ(stage().TimeManager().EncodeTime(), 10701);
    EXPECT_TRUE(Shown(Stage + "GuideForm"));
    EXPECT_FALSE(Shown(Menu + "MenuButton/Face"));
    EXPECT_EQ(GameControl::Instance->DataManager().GetIdent(), 2);
    EXPECT_FALSE(AnyLogged(Engine::LogLevel::Error)) << Lines();
}

// Closing the window or a signal while a game runs. Auto save on: the game is written into the
// auto slot only and the program ends. Off: the window asks (ExitUnsaved) while the game waits, and the answer saves,
// drops or keeps the game; a signal cannot wait for an answer and ends without saving.
TEST_F(HandleControlTest, ClosingTheProgramLeavesARunningGameAsTheMenusExitDoes)
{
    using Engine::Quit::CloseKind;
    // The saved field speaks of the school's own slot alone. It is false for the auto save cases
    // too, whose date is checked separately under the auto slot's key.
    struct Case {
        const char* name;
        bool auto_save;
        CloseKind kind;
        const char* answer; // the question's button pressed, nullptr when none is asked
        bool saved, ends;
    };
    const Case cases[] = {
        {"auto save, window", true, CloseKind::Window, nullptr, false, true},
        {"auto save, signal", true, CloseKind::Signal, nullptr, false, true},
        {"no auto save, signal", false, CloseKind::Signal, nullptr, false, true},
        {"asked, save and leave", false, CloseKind::Window, "Right", true, true},
        {"asked, leave unsaved", false, CloseKind::Window, "Middle", false, true},
        {"asked, cancel", false, CloseKind::Window, "Left", false, false},
    };
    // The stored summary's date once the queued writes are done; 0 when there is none.
    const auto stored = [](const char* key) {
        // Saves are written by a worker; without the wait the store could still show the date of
        // the case before.
        Engine::SaveWorker::Wait();
        if (!Engine::Settings::HasKey(key)) return 0;
        const auto item = SaveItem::Parse(Engine::Settings::GetString(key));
        return item ? item->Year() * 10000 + item->Month() * 100 + item->Day() : 0;
    };
    const std::string ask = Stage + "ExitPrompt/Dialog/";
    std::int32_t day = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case may have left a quit request, which would make this one look finished
        // before it began.
        Engine::Quit::Clear();
        StartSchool(false);
        GameControl::Instance->SetAutoSave(c.auto_save);
        // Each case plays on a day of its own, from 20302 in the first to 20307 in the last. A
        // save left by an earlier case can then not pass for today's: slot 1 holds 20305 after
        // "save and leave", which differs from 20306 in the next.
        stage().TimeManager().Init(2, 3, ++day);
        const std::int32_t today = stage().TimeManager().EncodeTime();
        Engine::Quit::Close(c.kind);
        if (c.answer) {
            ASSERT_TRUE(Shown(Stage + "ExitPrompt"));
            EXPECT_EQ(stage().State(), StageState::Pause);
            // Long enough for the date to change in a running game, where 1.2 seconds are enough
            // in the cancel case below.
            driver.StepSeconds(3.0f);
            EXPECT_EQ(stage().TimeManager().EncodeTime(), today) << "no day passes while the player answers";
            EXPECT_FALSE(Engine::Quit::Requested());
            ASSERT_TRUE(Click(ask + c.answer)) << driver.refusal();
        }
        EXPECT_FALSE(Shown(Stage + "ExitPrompt"));
        EXPECT_EQ(Engine::Quit::Requested(), c.ends);
        // Compares two truth values, so it fails both when an expected save is missing and when an
        // unwanted one was written.
        EXPECT_EQ(stored("Save1") == today, c.saved) << "the game's own slot";
        if (c.auto_save) {
            EXPECT_EQ(stored(DataManager::AutoSaveKey), today);
        }
        if (!c.ends) {
            EXPECT_EQ(stage().State(), StageState::Work) << "a cancel resumes the game";
            driver.StepSeconds(1.2f);
            EXPECT_GT(stage().TimeManager().EncodeTime(), today);
        }
    }
}

// Under an event popup the question is drawn over it and a cancel returns to it; on the title,
// after the game was left, a close ends at once.
TEST_F(HandleControlTest, ClosingAsksOverAPopupAndEndsAtOnceOnTheTitle)
{
    Engine::Sdl::Backend::Start({.audio = false});
    StartSchool(false);
    GameControl::Instance->SetAutoSave(false);
    ShowLevelUp();
    ASSERT_EQ(stage().State(), StageState::Popup);
    Engine::Quit::Close(Engine::Quit::CloseKind::Window);
    RenderShot::Shoot("handle", "close-over-popup", {"StagePanel/ExitPrompt"});
    // Closing again while the question is open must neither count as an answer nor end the
    // program.
    Engine::Quit::Close(Engine::Quit::CloseKind::Window);
    EXPECT_FALSE(Engine::Quit::Requested()) << "a second close waits for the answer too";
    ASSERT_TRUE(Click(Stage + "ExitPrompt/Dialog/Left")) << driver.refusal();
    // A cancel goes back to the state before the question, here Popup and not Work, so the event
    // underneath can still be answered.
    EXPECT_EQ(stage().State(), StageState::Popup);
    EXPECT_TRUE(Shown(Stage + "PopupPanel"));

    // The menu button is off during a popup, so the event has to be answered before the exit can
    // be reached.
    AnswerPopups();
    ASSERT_TRUE(Click(Menu + "MenuButton"));
    ASSERT_TRUE(Click(Menu + "MenuPanel/SystemButton"));
    ASSERT_TRUE(Click(Menu + "SystemPanel/Exit"));
    ASSERT_TRUE(Click(Stage + "ExitPrompt/Dialog/Middle"));
    ASSERT_TRUE(Shown("Canvas/StartPanel"));
    EXPECT_FALSE(Engine::Quit::Requested()) << "the menu's exit leaves for the title";
    // The same close that asked twice above now ends the program directly, because no game is
    // running that could be lost.
    Engine::Quit::Close(Engine::Quit::CloseKind::Window);
    EXPECT_TRUE(Engine::Quit::Requested());
    EXPECT_FALSE(Shown(Stage + "ExitPrompt"));
}

// A popup that closes by itself stands still while the window's close is asked about: its
// countdown shows the seconds it had and its action does not run. A cancel returns to it, and it
// closes after the seconds it had left; "保存并退出" writes the game with its event still to come.
TEST_F(HandleControlTest, ACountingPopupWaitsWhileTheQuitIsAsked)
{
    Engine::Sdl::Backend::Start({.audio = false});
    const std::string popup = Stage + "PopupPanel/Dialog/";
    // Left cancels and watches the countdown finish; Right saves and looks into the written game.
    // Both begin from a new school with the same event.
    for (const std::string answer : {"Left", "Right"}) {
        SCOPED_TRACE(answer);
        Engine::Quit::Clear();
        StartSchool(false);
        GameControl::Instance->SetAutoSave(false);
        // Kept both as drawn and as a number: the text shows that the popup's action has not run,
        // the number is compared with the save.
        const std::string money = driver.TextOf(Stage + "TopBar/Money");
        const std::int64_t held_money = stage().SchoolInfo().Money();
        auto sponsor = stage().EventManager().AllocEvent();
        sponsor->SetName("FixedSponsor");
        stage().EventManager().AppendEvent(std::move(sponsor));
        // Part of the countdown has to pass before the close, so that a countdown restarted from
        // its full length could be told from one that was held.
        driver.StepSeconds(1.5f);
        ASSERT_EQ(driver.TextOf(popup + "Close"), "4秒后自动关闭");

        Engine::Quit::Close(Engine::Quit::CloseKind::Window);
        ASSERT_TRUE(Shown(Stage + "ExitPrompt"));
        // Far longer than the countdown has left, so the popup would be gone if it were still
        // counting.
        driver.StepSeconds(20.0f);
        EXPECT_TRUE(Shown(Stage + "PopupPanel"));
        EXPECT_EQ(driver.TextOf(popup + "Close"), "4秒后自动关闭");
        EXPECT_EQ(driver.TextOf(Stage + "TopBar/Money"), money) << "the popup's action has not run";
        if (answer == "Left") RenderShot::Shoot("handle", "close-over-countdown", {"StagePanel/ExitPrompt"});
        ASSERT_TRUE(Click(Stage + "ExitPrompt/Dialog/" + answer)) << driver.refusal();
        EXPECT_FALSE(Shown(Stage + "ExitPrompt"));

        if (answer == "Left") {
            EXPECT_FALSE(Engine::Quit::Requested());
            EXPECT_EQ(stage().State(), StageState::Popup);
            // 1.5 seconds before the question and 3 after it make 4.5 counted, with 1 still shown.
            // The further second below brings it to 5.5, and the popup has closed. The 20 seconds
            // in between do not count.
            driver.StepSeconds(3.0f);
            ASSERT_TRUE(Shown(Stage + "PopupPanel")) << "the countdown goes on from where it stood";
            EXPECT_EQ(driver.TextOf(popup + "Close"), "1秒后自动关闭");
            RenderShot::Shoot("handle", "countdown-after-cancel", {"StagePanel/PopupPanel"});
            driver.StepSeconds(1.0f);
            EXPECT_FALSE(Shown(Stage + "PopupPanel"));
            EXPECT_NE(driver.TextOf(Stage + "TopBar/Money"), money) << "the sponsorship came when it closed";
        } else {
            EXPECT_TRUE(Engine::Quit::Requested());
            // The save is written in the background and has to be finished before it is loaded
            // back.
            Engine::SaveWorker::Wait();
            Velmora::Base::Table saved = GameControl::Instance->DataManager().Load(1);
            // The saved money is that from before the sponsorship. Together with the event kept in
            // the list this means the player gets it once after loading, neither lost nor paid
            // twice.
            EXPECT_EQ(saved["school"]["money"], held_money);
            // Asserted, because the next line reads the first element.
            ASSERT_FALSE(saved["eventmgr"]["uselist"].empty());
            EXPECT_EQ(saved["eventmgr"]["uselist"][0]["name"], "FixedSponsor") << "its event is still to come";
        }
    }
}

// The score upload against a server on 127.0.0.1 that answers the word check and the upload.
class UploadTest : public HandleControlTest {
protected:
    void SetUp() override
    {
        HandleControlTest::SetUp();
        // Needs the WordControl instance, which exists only after the base SetUp has booted the
        // game. From here on the word checks go to the local server.
        WordControl::Instance->CheckUrl = server.Url() + WordControl::CheckPath;
    }
    // Apart from SetUp, so that a test can also run with no host set.
    void UseHost() { Engine::Settings::SetString(GameConfig::ServerHostKey, server.Url()); }
    // Gives the full targets that start with path, in the order the server lists them. Their
    // number counts the requests, and their text can be compared as a whole.
    std::vector<std::string> Targets(const std::string& path)
    {
        std::vector<std::string> out;
        for (const auto& r : server.Requests())
            if (r.target.starts_with(path)) out.push_back(r.target);
        return out;
    }
    // Saves through the menu and leaves it open, so that no day passes while the server answers.
    void Save()
    {
        // Both buttons toggle, so they are pressed only when their panel is hidden. A second save
        // in the same test then needs just the last click.
        if (!Shown(Menu + "MenuPanel")) {
            ASSERT_TRUE(Click(Menu + "MenuButton"));
        }
        if (!Shown(Menu + "SystemPanel")) {
            ASSERT_TRUE(Click(Menu + "MenuPanel/SystemButton"));
        }
        ASSERT_TRUE(Click(Menu + "SystemPanel/Save"));
    }

    // The handler reads these two replies anew for each request, so a test changes the server's
    // answer by assigning to them. They are declared before the server and therefore outlive it
    // when the fixture is destroyed.
    WordControlServer::Reply word{200, "{}"};
    WordControlServer::Reply upload{200, R"({"code":0,"rank":12,"win":80})"};
    WordControlServer server{[this](const WordControlServer::Request& r) {
        return r.target.starts_with(WordControl::CheckPath) ? word : upload;
    }};
};

TEST_F(UploadTest, WithoutAHostTheSaveStillSucceedsAndNothingIsSent)
{
    StartSchool(true);
    const std::deque<std::string> ticker = ShowControl::Instance->Queue();
    Save();
    // Gives a request time to go out, if there were one, before the server's list is checked for
    // being empty.
    driver.StepFrames(10);
    EXPECT_TRUE(GameControl::Instance->DataManager().Get(1).has_value());
    EXPECT_EQ(ShowControl::Instance->Queue(), ticker) << "the save says nothing on the ticker";
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_FALSE(AnyLogged(Engine::LogLevel::Error)) << Lines();
}

TEST_F(UploadTest, CheckedNameUploadsAtOnceWithTheFiguresInOrderAndRanksOnce)
{
    UseHost();
    StartSchool(true);
    Save();
    // Built from the same prompt as the game uses, with the school's name and the rank 12 and win
    // 80 of the upload reply.
    const std::string rank =
        Velmora::Base::Format(Velmora::Conf::ConfManager::Instance().PromptKey("RankPrompt"), {"青山高中", 12, 80});
    ASSERT_TRUE(Await([&] { return OnTicker(rank) > 0; })) << Lines();
    // The wait above ends at the first announcement, so this line catches a second one.
    EXPECT_EQ(OnTicker(rank), 1);
    EXPECT_TRUE(Targets(WordControl::CheckPath).empty()) << "a name the service passed is not asked again";
    const auto& school = stage().SchoolInfo();
    // Compared as one string, which fixes the order of the fields as well as their values. The
    // user_time is the start date, year 1, month 7, day 1, and the user_key ends in the slot
    // number, 1. The figures can be read after the upload because the open menu has kept the game
    // paused since the save.
    const std::string expected =
        "/vost/game.php?plat_id=3&game_id=1&user_name=" + NetworkTool::UrlEncode("青山高中") +
        "&record1=" + std::to_string(school.Prestige()) + "&record2=" + std::to_string(school.CalcScore()) +
        "&record3=" + std::to_string(school.Money()) + "&record4=" + std::to_string(school.Area()) +
        "&user_time=10701&user_key=" + Engine::Device::UniqueIdentifier() +
        "-1&version=" + Engine::Device::AppVersion();
    EXPECT_EQ(Targets("/vost/game.php"), std::vector<std::string>{expected});
}

TEST_F(UploadTest, UncheckedNameAsksTheWordServiceOnEverySave)
{
    UseHost();
    StartSchool(false);
    Save();
    // Waits for the first upload before saving again, so that the two rounds do not overlap and
    // the counts stay clear.
    ASSERT_TRUE(Await([&] { return Targets("/vost/game.php").size() == 1; })) << Lines();
    Save();
    ASSERT_TRUE(Await([&] { return Targets("/vost/game.php").size() == 2; })) << Lines();
    // Two saves make two checks: a name that passed once is not remembered as checked.
    EXPECT_EQ(Targets(WordControl::CheckPath).size(), 2u);

    struct Case {
        const char* what;
        WordControlServer::Reply reply;
        const char* prompt;
    };
    // An object with a "word" entry reports a blocked word, and the array [1003] stands for the
    // clock. Each leads to a prompt of its own on the ticker.
    for (const Case& c : {Case{"a blocked word", {200, R"({"word":"x"})"}, "UploadPrompt1"},
                          Case{"the device's clock", {200, "[1003]"}, "UploadPrompt2"}}) {
        SCOPED_TRACE(c.what);
        word = c.reply;
        const std::size_t asked = Targets(WordControl::CheckPath).size();
        Save();
        ASSERT_TRUE(Await([&] { return OnTicker(Prompt(c.prompt)) > 0; })) << Lines();
        EXPECT_EQ(Targets(WordControl::CheckPath).size(), asked + 1);
        // The two uploads are those from the first half of the test; a refused name must not add a
        // third.
        EXPECT_EQ(Targets("/vost/game.php").size(), 2u) << "no upload";
    }
}

TEST_F(UploadTest, BadRepliesAreOnlyLogged)
{
    UseHost();
    StartSchool(true);
    struct Case {
        const char* what;
        WordControlServer::Reply reply;
        bool logged;
    };
    // The last field tells whether the reply counts as an error. A status other than 200 and a
    // code other than 0 are dropped silently, while a reply that cannot be read as expected is
    // logged.
    const Case cases[] = {
        {"not 200", {500, R"({"code":0,"rank":12,"win":80})"}, false},
        {"a refusal", {200, R"({"code":1})"}, false},
        {"bad JSON", {200, R"({"code":0,"rank":)"}, true},
        {"not an object", {200, "[0,12,80]"}, true},
        {"no win", {200, R"({"code":0,"rank":12})"}, true},
        {"a rank that is no number", {200, R"({"code":0,"rank":"first","win":80})"}, true},
        {"no code", {200, R"({"rank":12,"win":80})"}, true},
    };
    // Pauses the game, so that no passing day puts a text of its own on the ticker and upsets the
    // queue counts.
    ASSERT_TRUE(Click(Menu + "MenuButton"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        upload = c.reply;
        // An error left from the case before would end the wait below at once and hide a reply
        // that logged nothing.
        logged.clear();
        const std::size_t sent = Targets("/vost/game.php").size();
        const std::size_t queued = ShowControl::Instance->Queue().size();
        // Starts the upload directly, without writing the slot as the menu's save does, because
        // only the handling of the reply is tested.
        menu->ServerSave();
        // This shows only that the request has reached the server; the reply may still be on its
        // way, hence the second wait below.
        ASSERT_TRUE(Await([&] { return Targets("/vost/game.php").size() == sent + 1; }));
        // A reply that is logged shows it was read; one that is not gets time to be read.
        if (c.logged) EXPECT_TRUE(Await([&] { return AnyLogged(Engine::LogLevel::Error); })) << Lines();
        else
            for (int i = 0; i < 40; ++i) {
                // 40 rounds of at least 10 ms, so about 0.4 seconds, in which an unexpected error
                // would have the chance to appear.
                driver.StepFrames(1);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        EXPECT_EQ(ShowControl::Instance->Queue().size(), queued) << "nothing for the player";
        EXPECT_EQ(AnyLogged(Engine::LogLevel::Error), c.logged) << Lines();
    }
}

} // namespace
