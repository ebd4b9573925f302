#pragma once
// A player's hand on the running game, for end-to-end tests: it presses what is on screen by
// path or by the caption a player reads, opens screens through the in-game menu, answers the
// popups and the screens they open from their visible texts, and reads the top bar. It knows
// nothing of the school model or the stage: everything goes through the test driver, so what a
// player could not press (hidden, disabled, under a modal panel) is refused, and each failure
// names what was not reachable and why.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "Engine/TestDriver.h"

namespace Engine {
class GameObject;
}

namespace Player {

struct Date {
    int year = 0, month = 0, day = 0;
    auto operator<=>(const Date&) const = default;
    // As the slot screen writes it: "3年9月1日".
    std::string Text() const;
    friend void PrintTo(const Date& date, std::ostream* out) { *out << date.Text(); }
};

class PlayerHand {
public:
    // Paths are full node paths from a root ("Canvas/StagePanel/TopBar/Name"); this is the stage.
    static constexpr const char* Stage = "Canvas/StagePanel/";
    static constexpr const char* Menu = "Canvas/StagePanel/Menu";

    explicit PlayerHand(Engine::TestDriver& driver) : _driver(driver) {}

    ::testing::AssertionResult Press(const std::string& path);
    // The active control under panel whose caption (its own text or its label's) reads caption.
    ::testing::AssertionResult PressCaption(const std::string& panel, const std::string& caption);
    // The control captioned caption in the row of the list content whose texts include rowText.
    ::testing::AssertionResult PressInRow(const std::string& content, const std::string& rowText,
                                          const std::string& caption);
    ::testing::AssertionResult Type(const std::string& path, const std::string& text);
    ::testing::AssertionResult Choose(const std::string& path, const std::string& option);

    // The path of the control captioned caption under panel ("" when none is shown).
    std::string Path(const std::string& panel, const std::string& caption) const;
    // The text a player reads there: "" when the node is not shown.
    std::string Read(const std::string& path) const;
    bool Shown(const std::string& path) const;
    // Whether the control can be pressed now (shown, enabled, not under a modal panel).
    bool Pressable(const std::string& path) const;
    // Steps frames until the node is shown, at most the given game seconds.
    ::testing::AssertionResult WaitShown(const std::string& path, float seconds = 5.0f);
    // The texts of the shown rows of a list content, each row's texts joined by "|".
    std::vector<std::string> Rows(const std::string& content) const;
    // The row of the list content whose texts include rowText ("" when none is shown).
    std::string Row(const std::string& content, const std::string& rowText) const;

    // The top bar, as the player reads it.
    Date Today() const;
    std::string SchoolName() const;
    // The money text read back into a number: as exact as the text.
    std::int64_t Money() const;
    // An amount as the game writes it ("49.5万" is 495000, "1.2亿", "3000").
    static std::int64_t Amount(const std::string& text);
    int Teachers() const;
    int Students() const;

    // Opens a screen through the menu: the menu button (unless the menu is open), the group
    // captioned group, its entry captioned entry; the screen at path must then be shown.
    ::testing::AssertionResult OpenFromMenu(const std::string& group, const std::string& entry,
                                            const std::string& screen);
    // Presses a menu entry that opens no screen (save, exit).
    ::testing::AssertionResult PressInMenu(const std::string& group, const std::string& entry);
    // Closes the screen by its close button; the menu it came from is shown again.
    ::testing::AssertionResult CloseScreen(const std::string& screen);
    ::testing::AssertionResult CloseMenu();
    bool MenuOpen() const;
    // Nothing on top and the menu button pressable: the game runs and the player may act.
    bool Free() const;

    // Deals with what the game put on screen (a popup, or a screen a popup opened) until nothing
    // is left on top; at most the given game seconds.
    ::testing::AssertionResult Settle(float seconds = 30.0f);
    // Plays with the menu closed, answering every popup, until the top bar shows the date.
    ::testing::AssertionResult PlayUntil(const Date& date);
    // Plays as PlayUntil, until a popup titled title is shown, which is left unanswered; at most
    // the given game seconds.
    ::testing::AssertionResult PlayUntilPopup(const std::string& title, float seconds = 600.0f);
    // Game days the top bar counts per second of free play: the median over the given number of
    // days that began and ended with nothing on top.
    ::testing::AssertionResult DaysPerSecond(int days, double& rate);

    // Paid offers are declined while the top bar shows less money than this.
    std::int64_t reserve = 500'000;
    // Applicants are turned away once the top bar counts this many teachers: a careful
    // principal staffs to cover, not every candidate who applies.
    int staff = 14;
    // How often each popup title was shown.
    std::map<std::string, int> seen;
    // What the screens opened from popups showed: the score list's rows, the admission line.
    std::size_t scoreRows = 0;
    std::string admitLine;
    int coursePlans = 0;
    int enrolPlans = 0;

private:
    // Deals with the topmost modal panel when there is one, then steps a frame.
    ::testing::AssertionResult Step();
    std::string OnTop() const;
    // One step of dealing with the topmost modal panel; false with why when it cannot be dealt with.
    ::testing::AssertionResult DealWithTop(Engine::GameObject& top);
    ::testing::AssertionResult AnswerPopup(const std::string& dialog);
    ::testing::AssertionResult PlanEnrolment(const std::string& body);
    ::testing::AssertionResult PlanCourses();
    ::testing::AssertionResult Refused(const std::string& what) const;
    Engine::GameObject* FindCaption(const std::string& panel, const std::string& caption) const;

    Engine::TestDriver& _driver;
    // The popup last answered, to tell a refusal of the answer.
    std::string _last_popup;
};

} // namespace Player
