// What each save slot holds, played through the real scenes as a player plays: the menu's save
// writes the game's own slot and the automatic saves only the auto slot, a school saved only by
// automatic saves (in a slot never saved or emptied) is not lost to another school's, one the player
// deleted does not come back, and a save or a deletion that cannot be written is told where the
// player is while the slots keep what the disk has.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Engine/Files.h"
#include "Engine/GameObject.h"
#include "Engine/SaveWorker.h"
#include "Engine/Settings.h"
#include "Engine/TestDriver.h"
#include "Engine/Text.h"
#include "GameControlFixture.h"
#include "HeldStore.h"
#include "PlayerHand.h"
#include "Scripts/DataManager.h"
#include "Scripts/GameControl.h"
#include "Scripts/SaveFailureNotice.h"
#include "Scripts/ShowControl.h"
#include "Scripts/TipsControl.h"

namespace {

using Player::Date;

// The line a failed save puts on the ticker.
constexpr const char* kSaveFailed = "游戏未能保存，存档中仍是上次保存的进度。";
// The line a failed deletion puts on a toast of the slot screen.
constexpr const char* kDeleteFailed = "存档未能删除，存档中仍是上次保存的进度。";

class SaveSlotsTest : public ShellTest::ShellSceneTest {
protected:
    void SetUp() override
    {
        ShellSceneTest::SetUp();
        // Days pass twice as fast, as the player may set on the settings screen.
        Engine::Settings::SetInt(GameControl::GameSpeedKey, 2);
    }

    void ToTitle()
    {
        ASSERT_NO_FATAL_FAILURE(BootToTitle());
        ASSERT_TRUE(hand.WaitShown(Title + "StartButton"));
    }
    // The settings store read anew from the disk, once the queued writes are done: what is only
    // in memory is gone, as after the program ends.
    void ReadStoreAnew()
    {
        Engine::SaveWorker::Wait();
        Engine::Settings::Open(settings_file);
    }
    // A new school named name (the game adds "高中") in the empty slot, past its opening guide.
    void NewSchool(int slot, const std::string& name)
    {
        ASSERT_NO_FATAL_FAILURE(OpenSlots());
        ASSERT_TRUE(hand.Press(Row(slot) + "Create"));
        ASSERT_NO_FATAL_FAILURE(Found(name));
    }
    // Goes through the school creation screen, once it is open, to the new school's first day.
    void Found(const std::string& name)
    {
        ASSERT_TRUE(hand.Press(Create + "Step1Panel/Box/Yes"));
        ASSERT_TRUE(hand.Type(Create + "Step3Panel/Box/Name", name));
        ASSERT_TRUE(hand.Press(Create + "Step3Panel/Box/Do"));
        ASSERT_TRUE(hand.WaitShown(Stage + "GuideForm"));
        ASSERT_TRUE(hand.Settle());
    }
    void SaveByHand()
    {
        ASSERT_TRUE(hand.PressInMenu("系统", "保存游戏"));
        ASSERT_TRUE(hand.CloseMenu());
    }
    // 育才高中, new in slot 1 from the title and saved by hand on a day of its first week.
    void SavedSchool(Date& saved)
    {
        ASSERT_NO_FATAL_FAILURE(ToTitle());
        ASSERT_NO_FATAL_FAILURE(NewSchool(1, "育才"));
        ASSERT_TRUE(hand.PlayUntil({1, 7, 5}));
        ASSERT_NO_FATAL_FAILURE(SaveByHand());
        saved = hand.Today();
    }
    // Leaves through the menu for the title; with the automatic saves on nothing is asked.
    void Leave()
    {
        ASSERT_TRUE(hand.Settle());
        ASSERT_TRUE(hand.PressInMenu("系统", "退出游戏"));
        ASSERT_TRUE(hand.WaitShown(Title + "StartButton"));
    }
    // The slot screen, opened from the title unless it is shown.
    void OpenSlots()
    {
        if (!hand.Shown(SlotScreen)) {
            ASSERT_TRUE(hand.Press(Title + "StartButton"));
        }
    }
    // Continues a row of the slot screen (the auto row or a slot's).
    void Continue(const std::string& row)
    {
        ASSERT_NO_FATAL_FAILURE(OpenSlots());
        ASSERT_TRUE(hand.Press(row + "Continue"));
        ASSERT_TRUE(hand.WaitShown(Stage + "TopBar"));
        ASSERT_TRUE(hand.Settle());
    }
    // Whether the ticker runs or has queued text once the queued writes are done (the game runs
    // far faster than the disk here) and the frame after has taken their outcome.
    bool OnTicker(const std::string& text)
    {
        Engine::SaveWorker::Wait();
        driver.StepFrames(1);
        return Shows(text);
    }
    // How many toasts of the title show text once the queued writes are done and the frame after
    // has taken their outcome.
    int Toasts(const std::string& text)
    {
        Engine::SaveWorker::Wait();
        driver.StepFrames(2);
        const Engine::GameObject& toasts = *TipsControl::Instace->gameObject();
        int shown = 0;
        for (int i = 0; i < toasts.childCount(); ++i) {
            const Engine::GameObject* label = toasts.GetChild(i)->FindChild("Text");
            if (toasts.GetChild(i)->activeSelf() && label && label->GetComponent<Engine::Text>()->text() == text)
                ++shown;
        }
        return shown;
    }
    bool Toasted(const std::string& text) { return Toasts(text) > 0; }
    // Whether a toast waits or shows.
    static bool Toasting() { return TipsControl::Instace->Waiting() + TipsControl::Instace->Moving() > 0; }
    // Steps frames until no toast waits or shows.
    void ToastsGone()
    {
        for (int frame = 0; frame < 30 * 60 && Toasting(); ++frame) driver.StepFrames(1);
        ASSERT_FALSE(Toasting()) << "a toast never went";
    }
    bool Shows(const std::string& text) const
    {
        const auto& queue = ShowControl::Instance->Queue();
        return hand.Read(Stage + "TopBar/Ticker/Text") == text ||
               std::find(queue.begin(), queue.end(), text) != queue.end();
    }
    // Reads the ticker with the menu open, so that no day passes, until text has run by.
    void ReadOff(const std::string& text)
    {
        for (int frame = 0; frame < 30 * 600 && Shows(text); ++frame) driver.StepFrames(1);
        ASSERT_FALSE(Shows(text)) << "the ticker never ran it by";
    }
    // A new school in the slot, saved by hand on its first day and left.
    void SavedAndLeft(int slot, const std::string& name)
    {
        ASSERT_NO_FATAL_FAILURE(NewSchool(slot, name));
        ASSERT_NO_FATAL_FAILURE(SaveByHand());
        ASSERT_NO_FATAL_FAILURE(Leave());
    }
    // The slot lists the school named name, saved on date, and 继续游戏 there loads that game.
    void ExpectListed(int slot, const std::string& name, const Date& date)
    {
        ASSERT_NO_FATAL_FAILURE(OpenSlots());
        EXPECT_EQ(hand.Read(Row(slot) + "Name"), name);
        EXPECT_EQ(DateOf(Row(slot)), date.Text());
        ASSERT_NO_FATAL_FAILURE(Continue(Row(slot)));
        EXPECT_EQ(hand.SchoolName(), name);
        EXPECT_EQ(hand.Today(), date);
    }
    // The date a row of the slot screen shows, "" for an empty row.
    std::string DateOf(const std::string& row) const { return hand.Read(row + "Date"); }
    static std::string Row(int slot) { return Slots + "ListPanel/Slot" + std::to_string(slot) + "/"; }

    const std::string Title = "Canvas/StartPanel/StartForm/";
    static inline const std::string SlotScreen = "Canvas/StartPanel/StartForm/SaveForm";
    static inline const std::string Slots = SlotScreen + "/";
    const std::string AutoRow = Slots + "AutoPanel/";
    const std::string Create = "Canvas/CreatePanel/CreateForm/";
    const std::string Stage = Player::PlayerHand::Stage;
    Engine::TestDriver driver{1.0f / 30};
    Player::PlayerHand hand{driver};
};

// Saved by hand, then played through two monthly automatic saves and left (which saves
// automatically too): the slot still holds the hand-made save, the auto row the later game, and
// each row continues its own. A slot the player deleted stays empty through later automatic saves.
TEST_F(SaveSlotsTest, AutomaticSavesLeaveTheSlotsSavedByHand)
{
    Date saved;
    ASSERT_NO_FATAL_FAILURE(SavedSchool(saved));
    ASSERT_TRUE(hand.PlayUntil({1, 9, 3}));
    const Date left = hand.Today();
    ASSERT_NO_FATAL_FAILURE(Leave());

    ASSERT_NO_FATAL_FAILURE(OpenSlots());
    EXPECT_EQ(DateOf(Row(1)), saved.Text());
    EXPECT_EQ(DateOf(AutoRow), left.Text());
    ASSERT_NO_FATAL_FAILURE(Continue(AutoRow));
    EXPECT_EQ(hand.Today(), left);
    ASSERT_NO_FATAL_FAILURE(Leave());
    ASSERT_NO_FATAL_FAILURE(Continue(Row(1)));
    EXPECT_EQ(hand.Today(), saved);
    EXPECT_EQ(hand.SchoolName(), "育才高中");
    ASSERT_NO_FATAL_FAILURE(Leave());

    // Slot 1 deleted; its game continued from the auto row plays through the next month's save.
    ASSERT_NO_FATAL_FAILURE(OpenSlots());
    ASSERT_TRUE(hand.Press(Row(1) + "Delete"));
    ASSERT_TRUE(hand.Press(Slots + "NextPanel/Box/Confirm"));
    ASSERT_TRUE(hand.Shown(Row(1) + "Create"));
    ASSERT_NO_FATAL_FAILURE(Continue(AutoRow));
    ASSERT_TRUE(hand.PlayUntil({left.year, left.month + 1, 2}));
    ASSERT_NO_FATAL_FAILURE(Leave());
    ASSERT_NO_FATAL_FAILURE(OpenSlots());
    EXPECT_TRUE(hand.Shown(Row(1) + "Create")) << "the deleted slot came back";
    EXPECT_EQ(DateOf(Row(1)), "");
}

// School 甲 of slot 1 is saved only automatically. A new school in slot 1 is asked about first,
// as its automatic saves would replace 甲's; one in slot 2 is not, and 甲 is kept in slot 1 when
// the new school's first automatic save takes the auto row. The new school's own slot stays empty
// until it is saved by hand.
TEST_F(SaveSlotsTest, ASchoolSavedOnlyAutomaticallyIsKeptFromTheNextSchool)
{
    ASSERT_NO_FATAL_FAILURE(ToTitle());
    ASSERT_NO_FATAL_FAILURE(NewSchool(1, "甲"));
    ASSERT_TRUE(hand.PlayUntil({1, 8, 2}));
    const Date first = hand.Today();
    ASSERT_NO_FATAL_FAILURE(Leave());

    ASSERT_NO_FATAL_FAILURE(OpenSlots());
    EXPECT_EQ(hand.Read(AutoRow + "Name"), "甲高中");
    EXPECT_TRUE(hand.Shown(Row(1) + "Create")) << "甲 was never saved by hand";
    ASSERT_TRUE(hand.Press(Row(1) + "Create"));
    EXPECT_EQ(hand.Read(Slots + "NextPanel/Box/Content"),
              "甲高中没有手动存档，只保存在自动存档中。在这里新建学校，新学校的自动存档会替换它。确认新建吗？");
    ASSERT_TRUE(hand.Press(Slots + "NextPanel/Box/Cancel"));
    EXPECT_FALSE(hand.Shown(Create + "Step1Panel"));
    ASSERT_NO_FATAL_FAILURE(NewSchool(2, "乙"));
    ASSERT_TRUE(hand.PlayUntil({1, 8, 2}));
    ASSERT_NO_FATAL_FAILURE(Leave());

    ASSERT_NO_FATAL_FAILURE(OpenSlots());
    EXPECT_EQ(hand.Read(AutoRow + "Name"), "乙高中");
    EXPECT_TRUE(hand.Shown(Row(2) + "Create")) << "乙 was never saved by hand";
    ASSERT_NO_FATAL_FAILURE(ExpectListed(1, "甲高中", first));
}

// 丁 is started over in slot 1 (重开 deletes 丙's save there) and saved only automatically:
// continuing 甲 of slot 3 keeps 丁 in slot 1, as it keeps a school of a slot never saved.
TEST_F(SaveSlotsTest, ASchoolStartedOverInItsSlotIsKeptFromTheNextSchool)
{
    ASSERT_NO_FATAL_FAILURE(ToTitle());
    ASSERT_NO_FATAL_FAILURE(SavedAndLeft(3, "甲"));
    ASSERT_NO_FATAL_FAILURE(SavedAndLeft(1, "丙"));

    ASSERT_NO_FATAL_FAILURE(OpenSlots());
    ASSERT_TRUE(hand.Press(Row(1) + "Restart"));
    ASSERT_TRUE(hand.Press(Slots + "NextPanel/Box/Confirm"));
    ASSERT_NO_FATAL_FAILURE(Found("丁"));
    ASSERT_TRUE(hand.PlayUntil({1, 8, 2}));
    const Date kept = hand.Today();
    ASSERT_NO_FATAL_FAILURE(Leave());
    ASSERT_NO_FATAL_FAILURE(Continue(Row(3)));
    EXPECT_EQ(hand.SchoolName(), "甲高中");
    ASSERT_NO_FATAL_FAILURE(Leave());

    ASSERT_NO_FATAL_FAILURE(OpenSlots());
    EXPECT_EQ(hand.Read(AutoRow + "Name"), "甲高中");
    ASSERT_NO_FATAL_FAILURE(ExpectListed(1, "丁高中", kept));
}

// 甲's save in slot 1 is deleted while the auto row still holds 甲: 新建 there asks first, and Yes
// creates 戊. Saved only automatically, 戊 is kept in slot 1 when 乙 of slot 2 takes the auto row.
TEST_F(SaveSlotsTest, ASchoolCreatedInADeletedSlotIsKeptFromTheNextSchool)
{
    ASSERT_NO_FATAL_FAILURE(ToTitle());
    ASSERT_NO_FATAL_FAILURE(SavedAndLeft(1, "甲"));

    ASSERT_NO_FATAL_FAILURE(OpenSlots());
    ASSERT_TRUE(hand.Press(Row(1) + "Delete"));
    ASSERT_TRUE(hand.Press(Slots + "NextPanel/Box/Confirm"));
    ASSERT_TRUE(hand.Press(Row(1) + "Create"));
    EXPECT_EQ(hand.Read(Slots + "NextPanel/Box/Content"),
              "甲高中没有手动存档，只保存在自动存档中。在这里新建学校，新学校的自动存档会替换它。确认新建吗？");
    ASSERT_TRUE(hand.Press(Slots + "NextPanel/Box/Confirm"));
    ASSERT_NO_FATAL_FAILURE(Found("戊"));
    ASSERT_TRUE(hand.PlayUntil({1, 8, 2}));
    const Date kept = hand.Today();
    ASSERT_NO_FATAL_FAILURE(Leave());
    ASSERT_NO_FATAL_FAILURE(NewSchool(2, "乙"));
    ASSERT_NO_FATAL_FAILURE(Leave());

    ASSERT_NO_FATAL_FAILURE(OpenSlots());
    EXPECT_EQ(hand.Read(AutoRow + "Name"), "乙高中");
    ASSERT_NO_FATAL_FAILURE(ExpectListed(1, "戊高中", kept));
}

// The slot files cannot be replaced (a read-only folder does not stop root, so the files are
// folders): the menu's save and the monthly automatic save each tell the ticker, the automatic
// save on leaving tells the title, and the slot screen afterwards lists, and continues, the game
// the disk still holds.
TEST_F(SaveSlotsTest, ASaveThatCannotBeWrittenIsToldAndNotListed)
{
    Date saved;
    ASSERT_NO_FATAL_FAILURE(SavedSchool(saved));
    ASSERT_TRUE(hand.PlayUntil({1, 7, 20}));
    Engine::SaveWorker::Wait();
    for (const char* file : {"Save1.txt", "AutoSave.txt"}) {
        ASSERT_TRUE(Engine::Files::Delete(file));
        std::filesystem::create_directory(Engine::Files::DataDirectory() / file);
    }

    ASSERT_TRUE(hand.PressInMenu("系统", "保存游戏"));
    EXPECT_TRUE(OnTicker(kSaveFailed)) << "the menu's save";
    ASSERT_NO_FATAL_FAILURE(ReadOff(kSaveFailed));
    // The last day of the month, then the first of the next, which saves automatically.
    ASSERT_TRUE(hand.PlayUntil({1, 7, 31}));
    while (hand.Today() < Date{1, 8, 1}) {
        if (hand.Free()) {
            driver.StepFrames(1);
        } else {
            ASSERT_TRUE(hand.Settle());
        }
    }
    EXPECT_TRUE(OnTicker(kSaveFailed)) << "the automatic save";
    // Leaving saves automatically once more, and that failure is told on the title.
    ASSERT_NO_FATAL_FAILURE(Leave());
    EXPECT_TRUE(Toasted(kSaveFailed)) << "the automatic save on leaving";

    ASSERT_NO_FATAL_FAILURE(OpenSlots());
    EXPECT_EQ(DateOf(Row(1)), saved.Text());
    EXPECT_FALSE(hand.Shown(AutoRow + "Continue")) << "nothing was ever saved automatically";
    ASSERT_NO_FATAL_FAILURE(Continue(Row(1)));
    EXPECT_EQ(hand.Today(), saved);
}

// The settings store refuses the commit of a menu save (another connection holds its write lock
// past the store's wait). The game it would have held is nowhere: not in the slot list nor behind
// 继续游戏 in the session, whose copies were read back from a good save first, not on disk after
// later commits, and not in the slot's file. A later save of the slot replaces the old game.
TEST_F(SaveSlotsTest, ASaveTheStoreRefusesLeavesTheSlotAsItWas)
{
    Date saved;
    ASSERT_NO_FATAL_FAILURE(SavedSchool(saved));
    ASSERT_NO_FATAL_FAILURE(Leave());
    ASSERT_NO_FATAL_FAILURE(Continue(Row(1)));
    ASSERT_EQ(hand.Today(), saved);
    ASSERT_TRUE(hand.PlayUntil({1, 7, 20}));
    Engine::SaveWorker::Wait();
    const std::optional<std::string> file = Engine::Files::Read("Save1.txt");
    ASSERT_TRUE(file);

    {
        const HeldStore held(settings_file);
        ASSERT_TRUE(held.held());
        ASSERT_TRUE(hand.PressInMenu("系统", "保存游戏"));
        Engine::SaveWorker::Wait();
    }
    EXPECT_TRUE(OnTicker(kSaveFailed));
    EXPECT_TRUE(Engine::Files::Read("Save1.txt") == file) << "the slot's file holds the unsaved game";
    ASSERT_TRUE(hand.CloseMenu());

    // Leaving commits an automatic save, with nothing of the refused one.
    ASSERT_NO_FATAL_FAILURE(Leave());
    ASSERT_NO_FATAL_FAILURE(OpenSlots());
    EXPECT_EQ(DateOf(Row(1)), saved.Text());
    ASSERT_NO_FATAL_FAILURE(Continue(Row(1)));
    EXPECT_EQ(hand.Today(), saved);
    ASSERT_NO_FATAL_FAILURE(Leave());
    Restart();
    ASSERT_NO_FATAL_FAILURE(ToTitle());
    ASSERT_NO_FATAL_FAILURE(OpenSlots());
    EXPECT_EQ(DateOf(Row(1)), saved.Text()) << "on disk";
    ASSERT_NO_FATAL_FAILURE(Continue(Row(1)));
    EXPECT_EQ(hand.Today(), saved);

    ASSERT_TRUE(hand.PlayUntil({1, 7, 12}));
    ASSERT_NO_FATAL_FAILURE(SaveByHand());
    const Date later = hand.Today();
    ASSERT_NO_FATAL_FAILURE(Leave());
    ASSERT_NO_FATAL_FAILURE(OpenSlots());
    EXPECT_EQ(DateOf(Row(1)), later.Text());
    ASSERT_NO_FATAL_FAILURE(Continue(Row(1)));
    EXPECT_EQ(hand.Today(), later);
}

// The menu's save fails. The player leaves before its line has run by on the ticker: the title
// tells it, as leaving stops the ticker, whether the save made on leaving is written or fails as
// well (the same line for the player, told once). A line the player has read is not told again.
struct LeftAfterTheLine {
    const char* name;
    std::vector<const char*> unwritable;
    bool readOff;
    int toasts;
    friend void PrintTo(const LeftAfterTheLine& row, std::ostream* out) { *out << row.name; }
};

class LeftAfterTheLineTest : public SaveSlotsTest, public ::testing::WithParamInterface<LeftAfterTheLine> {};

TEST_P(LeftAfterTheLineTest, TheTitleTellsWhatTheTickerHasNot)
{
    Date saved;
    ASSERT_NO_FATAL_FAILURE(SavedSchool(saved));
    Engine::SaveWorker::Wait();
    for (const char* file : GetParam().unwritable) {
        ASSERT_TRUE(Engine::Files::Delete(file));
        std::filesystem::create_directory(Engine::Files::DataDirectory() / file);
    }
    ASSERT_TRUE(hand.PressInMenu("系统", "保存游戏"));
    EXPECT_TRUE(OnTicker(kSaveFailed));
    if (GetParam().readOff) {
        ASSERT_NO_FATAL_FAILURE(ReadOff(kSaveFailed));
    }
    ASSERT_TRUE(hand.PressInMenu("系统", "退出游戏"));
    EXPECT_EQ(Toasts(kSaveFailed), GetParam().toasts);
    // A second toast would start while the first still moves.
    driver.StepSeconds(1.0f);
    EXPECT_EQ(Toasts(kSaveFailed), GetParam().toasts);
}

INSTANTIATE_TEST_SUITE_P(SaveSlotsTest, LeftAfterTheLineTest,
                         ::testing::Values(LeftAfterTheLine{"LeavingSaves", {"Save1.txt"}, false, 1},
                                           LeftAfterTheLine{"LeavingFails", {"Save1.txt", "AutoSave.txt"}, false, 1},
                                           LeftAfterTheLine{"LineReadOff", {"Save1.txt"}, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A save whose failure is known before its telling starts, in the frame the player leaves: it
// comes to the ticker of a game that is gone by the end of that frame, and is told on the title.
TEST_F(SaveSlotsTest, ASaveThatFailsAtOnceOnLeavingIsToldOnTheTitle)
{
    Date saved;
    ASSERT_NO_FATAL_FAILURE(SavedSchool(saved));
    ASSERT_TRUE(hand.PressInMenu("系统", "保存游戏"));
    std::promise<bool> failed;
    failed.set_value(false);
    SaveFailureNotice::Follow(failed.get_future());
    ASSERT_TRUE(hand.PressInMenu("系统", "退出游戏"));
    EXPECT_TRUE(Toasted(kSaveFailed));
}

// 删除, then 重开, of 甲's slot while another connection holds the settings store: each is told on
// the slot screen and changes nothing. The row still lists 甲, 重开 opens no creation, and no later
// commit deletes the save: neither the automatic save of leaving 甲's game, continued from there,
// nor the program started again on the store as the disk holds it. Deleted again, the slot empties.
TEST_F(SaveSlotsTest, ADeletionTheStoreRefusesIsToldAndChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(ToTitle());
    ASSERT_NO_FATAL_FAILURE(NewSchool(1, "甲"));
    ASSERT_NO_FATAL_FAILURE(SaveByHand());
    const Date saved = hand.Today();
    ASSERT_NO_FATAL_FAILURE(Leave());
    for (const char* button : {"Delete", "Restart"}) {
        SCOPED_TRACE(button);
        ASSERT_NO_FATAL_FAILURE(OpenSlots());
        {
            const HeldStore held(settings_file);
            ASSERT_TRUE(held.held());
            ASSERT_TRUE(hand.Press(Row(1) + button));
            ASSERT_TRUE(hand.Press(Slots + "NextPanel/Box/Confirm"));
        }
        EXPECT_TRUE(Toasted(kDeleteFailed));
        EXPECT_FALSE(hand.Shown(Slots + "NextPanel"));
        EXPECT_FALSE(hand.Shown(Create + "Step1Panel")) << "a creation opened";
        EXPECT_EQ(hand.Read(Row(1) + "Name"), "甲高中");
        EXPECT_EQ(DateOf(Row(1)), saved.Text());
        ASSERT_NO_FATAL_FAILURE(ToastsGone());
    }
    ASSERT_NO_FATAL_FAILURE(Continue(Row(1)));
    ASSERT_NO_FATAL_FAILURE(Leave());
    ReadStoreAnew();
    Restart();
    ASSERT_NO_FATAL_FAILURE(ToTitle());
    ASSERT_NO_FATAL_FAILURE(ExpectListed(1, "甲高中", saved));
    ASSERT_NO_FATAL_FAILURE(Leave());
    ASSERT_NO_FATAL_FAILURE(OpenSlots());
    ASSERT_TRUE(hand.Press(Row(1) + "Delete"));
    ASSERT_TRUE(hand.Press(Slots + "NextPanel/Box/Confirm"));
    EXPECT_TRUE(hand.Shown(Row(1) + "Create"));
    EXPECT_FALSE(Toasting());
}

// The speed chosen on the settings screen while another connection holds the settings store is
// not written then; the next game save, the menu's, writes it with the game, so the store read
// anew from the disk holds it.
TEST_F(SaveSlotsTest, ASettingTheStoreRefusedIsWrittenByTheNextGameSave)
{
    Date saved;
    ASSERT_NO_FATAL_FAILURE(SavedSchool(saved));
    ASSERT_TRUE(hand.OpenFromMenu("系统", "游戏设置", Stage + "SetupPanel"));
    // The hand save's write is done before the store is held, so only the setting is refused.
    Engine::SaveWorker::Wait();
    {
        const HeldStore held(settings_file);
        ASSERT_TRUE(held.held());
        ASSERT_TRUE(hand.Press(Stage + "SetupPanel/Body/SpeedPanel/NorSpeedBtn"));
    }
    ASSERT_TRUE(hand.CloseScreen(Stage + "SetupPanel"));
    ASSERT_TRUE(hand.PressInMenu("系统", "保存游戏"));
    EXPECT_FALSE(OnTicker(kSaveFailed));
    ReadStoreAnew();
    EXPECT_EQ(Engine::Settings::GetInt(GameControl::GameSpeedKey), 1);
}

// 丁 of slot 2, saved by hand and left, is the auto row's game too when the player deletes slot 2;
// the program starts again. 甲 of slot 3, continued and left, takes the auto row, and slot 2 stays
// empty: the school the player deleted does not come back.
TEST_F(SaveSlotsTest, ASaveThePlayerDeletedDoesNotComeBack)
{
    ASSERT_NO_FATAL_FAILURE(ToTitle());
    ASSERT_NO_FATAL_FAILURE(SavedAndLeft(3, "甲"));
    ASSERT_NO_FATAL_FAILURE(SavedAndLeft(2, "丁"));
    ASSERT_NO_FATAL_FAILURE(OpenSlots());
    EXPECT_EQ(hand.Read(AutoRow + "Name"), "丁高中");
    ASSERT_TRUE(hand.Press(Row(2) + "Delete"));
    EXPECT_EQ(hand.Read(Slots + "NextPanel/Box/Content"), "确认删除丁高中存档吗？");
    ASSERT_TRUE(hand.Press(Slots + "NextPanel/Box/Confirm"));
    ASSERT_TRUE(hand.Shown(Row(2) + "Create"));
    ReadStoreAnew();
    Restart();
    ASSERT_NO_FATAL_FAILURE(ToTitle());
    ASSERT_NO_FATAL_FAILURE(Continue(Row(3)));
    ASSERT_NO_FATAL_FAILURE(Leave());

    ASSERT_NO_FATAL_FAILURE(OpenSlots());
    EXPECT_EQ(hand.Read(AutoRow + "Name"), "甲高中");
    EXPECT_TRUE(hand.Shown(Row(2) + "Create")) << "the deleted school came back";
    EXPECT_EQ(DateOf(Row(2)), "");
}

// A summary is listed with its school's name cut to the length the slot screen reads.
TEST_F(SaveSlotsTest, ANameTooLongForTheSummaryIsListedCut)
{
    const std::string name = std::string(DataManager::MaxStoredItem, 'x');
    {
        DataManager earlier;
        earlier.SetIdent(3);
        const std::string text = R"({"school":{"name":")" + name + R"("},"year":3,"month":9,"day":1})";
        ASSERT_TRUE(earlier.Save({std::make_shared<const std::string>(text), 3, 9, 1, name}));
        Engine::SaveWorker::Wait();
    }
    ASSERT_NO_FATAL_FAILURE(ToTitle());
    ASSERT_NO_FATAL_FAILURE(OpenSlots());
    const std::string listed = hand.Read(Row(3) + "Name");
    EXPECT_FALSE(listed.empty());
    EXPECT_EQ(name.substr(0, listed.size()), listed);
    EXPECT_EQ(DateOf(Row(3)), "3年9月1日");
}

} // namespace
