// What each save slot holds, played through the real scenes as a player plays.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/SaveWorker.h"
#include "Engine/TestDriver.h"
#include "GameControlFixture.h"
#include "PlayerHand.h"
#include "Scripts/DataManager.h"

namespace {

class SaveSlotsTest : public ShellTest::ShellSceneTest {
protected:
    void ToTitle()
    {
        ASSERT_NO_FATAL_FAILURE(BootToTitle());
        ASSERT_TRUE(hand.WaitShown(Title + "StartButton"));
    }
    // The slot screen, opened from the title unless it is shown.
    void OpenSlots()
    {
        if (!hand.Shown(SlotScreen)) {
            ASSERT_TRUE(hand.Press(Title + "StartButton"));
        }
    }
    // The date a row of the slot screen shows, "" for an empty row.
    std::string DateOf(const std::string& row) const { return hand.Read(row + "Date"); }
    static std::string Row(int slot) { return Slots + "ListPanel/Slot" + std::to_string(slot) + "/"; }

    const std::string Title = "Canvas/StartPanel/StartForm/";
    static inline const std::string SlotScreen = "Canvas/StartPanel/StartForm/SaveForm";
    static inline const std::string Slots = SlotScreen + "/";
    Engine::TestDriver driver{1.0f / 30};
    Player::PlayerHand hand{driver};
};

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
