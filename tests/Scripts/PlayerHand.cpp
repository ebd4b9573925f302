/*
 * Presses controls by path or caption and plays the game on from what its panels show. The play
 * loops (Settle, PlayUntil, PlayUntilPopup, DaysPerSecond) share Step, which hands the topmost
 * modal panel to DealWithTop and then advances one frame. DealWithTop chooses an answer by the
 * panel's node name and fills the public counters and texts that a test reads afterwards. Caption
 * lookups collect the active texts under a panel and climb from a matching text to the node that
 * takes the click. Failures travel up as AssertionResult, often with the date, group or entry
 * added on the way.
 */
#include "PlayerHand.h"

#include <algorithm>
#include <cstdlib>

#include "Engine/ClickHandler.h"
#include "Engine/Dropdown.h"
#include "Engine/GameObject.h"
#include "Engine/Modal.h"
#include "Engine/Text.h"
#include "Engine/Time.h"

namespace Player {
namespace {

constexpr const char* kMenu = PlayerHand::Menu;
constexpr const char* kMenuPanel = "Canvas/StagePanel/Menu/MenuPanel";
constexpr const char* kMenuCaption = "菜单";
// Ends in a slash so that the name of a top bar node can be appended directly.
constexpr const char* kTopBar = "Canvas/StagePanel/TopBar/";
// The title of the popup that offers a teacher who applied.
constexpr const char* kApplicantTitle = "教师应聘";
// Popup buttons that only show a read-only screen.
constexpr const char* kBudgetLink = "查看预算";
constexpr const char* kSheetLink = "查看明细";

// Asks only whether some component implements the click interface, not whether it accepts a click
// now. A disabled button therefore still counts as the control of its caption, and the press
// itself reports the refusal.
bool IsClickable(const Engine::GameObject& node)
{
    for (const auto& c : node.components())
        if (dynamic_cast<Engine::IClickHandler*>(c.get())) return true;
    return false;
}

// The node must carry a Text component, since the pointer is used unchecked; Texts collects only
// such nodes. Tags are stripped so that captions compare as plain words.
std::string Caption(const Engine::GameObject* node)
{
    return Engine::Text::StripTags(node->GetComponent<Engine::Text>()->text());
}

// Every shown text at or below node, in drawing order.
void Texts(const Engine::GameObject& node, std::vector<const Engine::GameObject*>& out)
{
    // An inactive node ends the walk for its whole subtree, because nothing below it can be active
    // in the hierarchy.
    if (!node.activeInHierarchy()) return;
    if (node.GetComponent<Engine::Text>()) out.push_back(&node);
    // A parent is added before its children and siblings go in child order. Rows relies on this
    // order when it joins the texts of a row.
    for (int i = 0; i < node.childCount(); ++i) Texts(*node.GetChild(i), out);
}

// The nearest node at or above from, up to top, that takes a click.
const Engine::GameObject* ClickableAbove(const Engine::GameObject* from, const Engine::GameObject& top)
{
    // The climb tests top itself and then stops, so a clickable node outside the searched panel is
    // not taken for its control. For a label inside a button, the button is found one step up.
    for (const Engine::GameObject* at = from; at; at = at->parent()) {
        if (IsClickable(*at)) return at;
        if (at == &top) break;
    }
    return nullptr;
}

// Reads the leading digits and ignores the rest, so "120人" gives 120. Text without a leading
// number gives 0, which is also what a hidden node yields, as Read returns "" for it. The number
// must fit an int.
int Number(const std::string& text) { return std::atoi(text.c_str()); }

} // namespace

std::string Date::Text() const
{
    return std::to_string(year) + "年" + std::to_string(month) + "月" + std::to_string(day) + "日";
}

::testing::AssertionResult PlayerHand::Refused(const std::string& what) const
{
    // Joins what was tried with the driver's own reason, so it is meant to be called right after
    // the driver call that failed.
    return ::testing::AssertionFailure() << what << ": " << _driver.refusal();
}

::testing::AssertionResult PlayerHand::Press(const std::string& path)
{
    if (_driver.Click(path)) return ::testing::AssertionSuccess();
    return Refused("a player cannot press '" + path + "'");
}

// The whole caption must match, and the first match in drawing order that has a clickable node
// wins. A match without one, such as a heading worded like a button, is passed over and the search
// goes on. Null means either that the panel was not found or that no such control is shown.
Engine::GameObject* PlayerHand::FindCaption(const std::string& panel, const std::string& caption) const
{
    Engine::GameObject* root = _driver.Find(panel);
    if (!root) return nullptr;
    std::vector<const Engine::GameObject*> texts;
    Texts(*root, texts);
    for (const auto* node : texts)
        if (Caption(node) == caption)
            if (const auto* control = ClickableAbove(node, *root)) return const_cast<Engine::GameObject*>(control);
    return nullptr;
}

std::string PlayerHand::Path(const std::string& panel, const std::string& caption) const
{
    const Engine::GameObject* control = FindCaption(panel, caption);
    return control ? control->Path() : std::string();
}

::testing::AssertionResult PlayerHand::PressCaption(const std::string& panel, const std::string& caption)
{
    Engine::GameObject* control = FindCaption(panel, caption);
    // The failure lists the captions that are shown, so that a reworded button can be told from an
    // empty panel.
    if (!control) {
        std::string seen;
        if (Engine::GameObject* root = _driver.Find(panel)) {
            std::vector<const Engine::GameObject*> texts;
            Texts(*root, texts);
            for (const auto* node : texts) seen += " \"" + Caption(node) + "\"";
        }
        return ::testing::AssertionFailure() << "nothing captioned \"" << caption << "\" can be pressed under '"
                                             << panel << "'; shown there:" << (seen.empty() ? " nothing" : seen);
    }
    // The press goes through the driver by path, so a control that was found can still be refused.
    return Press(control->Path());
}

::testing::AssertionResult PlayerHand::PressInRow(const std::string& content, const std::string& rowText,
                                                  const std::string& caption)
{
    Engine::GameObject* list = _driver.Find(content);
    if (!list) return ::testing::AssertionFailure() << "no list '" << content << "'";
    // The first row with a text equal to rowText decides. If that row lacks the wanted control the
    // press fails, and later rows with the same text are not tried. Inactive rows give no texts
    // and so cannot match.
    for (int i = 0; i < list->childCount(); ++i) {
        Engine::GameObject* row = list->GetChild(i);
        std::vector<const Engine::GameObject*> texts;
        Texts(*row, texts);
        const bool match =
            std::any_of(texts.begin(), texts.end(), [&](const auto* node) { return Caption(node) == rowText; });
        if (match) return PressCaption(row->Path(), caption);
    }
    std::string rows;
    for (const auto& line : Rows(content)) rows += "\n  " + line;
    return ::testing::AssertionFailure() << "no row showing \"" << rowText << "\" in '" << content
                                         << "'; rows:" << rows;
}

::testing::AssertionResult PlayerHand::Type(const std::string& path, const std::string& text)
{
    if (_driver.Type(path, text)) return ::testing::AssertionSuccess();
    return Refused("a player cannot type into '" + path + "'");
}

::testing::AssertionResult PlayerHand::Choose(const std::string& path, const std::string& option)
{
    if (_driver.Choose(path, std::string_view(option))) return ::testing::AssertionSuccess();
    return Refused("a player cannot choose \"" + option + "\" in '" + path + "'");
}

std::string PlayerHand::Read(const std::string& path) const
{
    // Checks visibility first, so that text left in a hidden node is not taken for something the
    // player sees.
    return Shown(path) ? Engine::Text::StripTags(_driver.TextOf(path)) : std::string();
}

bool PlayerHand::Shown(const std::string& path) const
{
    const Engine::GameObject* node = _driver.Find(path);
    return node && node->activeInHierarchy();
}

bool PlayerHand::Pressable(const std::string& path) const
{
    const Engine::GameObject* node = _driver.Find(path);
    if (!node || !Engine::Modal::AcceptsInput(*node)) return false;
    // The nearest click handler at or above the node decides alone. A disabled button inside a
    // clickable panel is therefore not pressable, even though the panel would take a click.
    for (const Engine::GameObject* at = node; at; at = at->parent())
        for (const auto& c : at->components())
            if (const auto* handler = dynamic_cast<const Engine::IClickHandler*>(c.get()))
                return handler->AcceptsClick();
    return false;
}

::testing::AssertionResult PlayerHand::WaitShown(const std::string& path, float seconds)
{
    // The node is checked before the first frame, so one that is already shown costs no game time.
    const double until = Engine::Time::time() + seconds;
    while (!Shown(path) && Engine::Time::time() < until) _driver.StepFrames(1);
    // Asked again because the loop also ends when the time runs out, and the last frame may have
    // shown the node.
    if (Shown(path)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "'" << path << "' was not shown within " << seconds << " s";
}

std::vector<std::string> PlayerHand::Rows(const std::string& content) const
{
    std::vector<std::string> out;
    const Engine::GameObject* list = _driver.Find(content);
    // A missing list gives the same empty result as a list without shown rows. A caller that must
    // tell them apart has to check the list itself.
    if (!list) return out;
    for (int i = 0; i < list->childCount(); ++i) {
        const Engine::GameObject* row = list->GetChild(i);
        if (!row->activeInHierarchy()) continue;
        std::vector<const Engine::GameObject*> texts;
        Texts(*row, texts);
        std::string line;
        // The separator depends on the line so far, not on the text's position. Texts "甲", "" and
        // "5" give "甲||5", but an empty first text leaves no bar: "" and "5" give "5".
        for (const auto* node : texts) line += (line.empty() ? "" : "|") + Caption(node);
        out.push_back(line);
    }
    return out;
}

std::string PlayerHand::Row(const std::string& content, const std::string& rowText) const
{
    // Bars are put around both sides so that only whole texts match: "5" is found in "|甲|5|" but
    // not in "|甲|15|". A rowText such as "甲|5" matches two neighbouring texts.
    for (const auto& line : Rows(content))
        if (("|" + line + "|").find("|" + rowText + "|") != std::string::npos) return line;
    return {};
}

Date PlayerHand::Today() const
{
    // While the top bar is hidden all three parts read as 0, which compares as earlier than any
    // real date.
    return {Number(Read(std::string(kTopBar) + "Date/Year")), Number(Read(std::string(kTopBar) + "Date/Month")),
            Number(Read(std::string(kTopBar) + "Date/Day"))};
}

std::string PlayerHand::SchoolName() const { return Read(std::string(kTopBar) + "Name"); }

std::int64_t PlayerHand::Money() const { return Amount(Read(std::string(kTopBar) + "Money")); }

std::int64_t PlayerHand::Amount(const std::string& text)
{
    // strtod leaves end at the first character after the number, so the rest is the unit. "49.5万"
    // gives 49.5 and "万", hence 49.5 * 10000 = 495000. The rest must be exactly one of the two
    // units, otherwise the number is taken unscaled. Empty text gives 0.
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    const std::string unit(end);
    const double scale = unit == "万" ? 1e4 : unit == "亿" ? 1e8 : 1.0;
    // The cast cuts toward zero, so half a unit is added away from zero first. Without it a
    // product that lands just below a whole number would lose one.
    return static_cast<std::int64_t>(value * scale + (value < 0 ? -0.5 : 0.5));
}

int PlayerHand::Teachers() const { return Number(Read(std::string(kTopBar) + "Teacher")); }
int PlayerHand::Students() const { return Number(Read(std::string(kTopBar) + "Student")); }

// Judged by the inner panel, because the Menu node also holds the button that is looked for while
// the menu is closed.
bool PlayerHand::MenuOpen() const { return Shown(kMenuPanel); }

::testing::AssertionResult PlayerHand::CloseMenu()
{
    // The same button opens and closes the menu, so pressing it on a closed menu would open it.
    if (!MenuOpen()) return ::testing::AssertionSuccess();
    auto pressed = PressCaption(kMenu, kMenuCaption);
    if (!pressed) return pressed;
    if (MenuOpen()) return ::testing::AssertionFailure() << "the menu button did not close the menu";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult PlayerHand::PressInMenu(const std::string& group, const std::string& entry)
{
    if (!MenuOpen()) {
        auto opened = PressCaption(kMenu, kMenuCaption);
        if (!opened) return ::testing::AssertionFailure() << "the menu cannot be opened: " << opened.message();
        if (!MenuOpen()) return ::testing::AssertionFailure() << "the menu button did not open '" << kMenuPanel << "'";
    }
    // The group is pressed only when the entry is not on screen yet, so a group that is already
    // open is left alone. The entry is looked for under the whole Menu node, the group only under
    // its panel.
    if (!FindCaption(kMenu, entry)) {
        auto grouped = PressCaption(kMenuPanel, group);
        if (!grouped)
            return ::testing::AssertionFailure() << "the menu group \"" << group << "\": " << grouped.message();
    }
    auto pressed = PressCaption(kMenu, entry);
    if (!pressed)
        return ::testing::AssertionFailure()
               << "the entry \"" << entry << "\" of the group \"" << group << "\": " << pressed.message();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult PlayerHand::OpenFromMenu(const std::string& group, const std::string& entry,
                                                    const std::string& screen)
{
    auto pressed = PressInMenu(group, entry);
    if (!pressed) return pressed;
    // No frame is stepped between the press and this check, so the press itself must show the
    // screen.
    if (!Shown(screen))
        return ::testing::AssertionFailure() << "the entry \"" << entry << "\" did not show '" << screen << "'";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult PlayerHand::CloseScreen(const std::string& screen)
{
    // Prefers the close button at its usual path and falls back to the caption for screens built
    // differently or whose button cannot be pressed.
    auto pressed =
        Pressable(screen + "/Body/CloseButton") ? Press(screen + "/Body/CloseButton") : PressCaption(screen, "关闭");
    if (!pressed) return pressed;
    if (Shown(screen)) return ::testing::AssertionFailure() << "'" << screen << "' stayed after its close button";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult PlayerHand::AnswerPopup(const std::string& dialog)
{
    // Identifies a popup by its path, title and content. Step may come here on many frames for one
    // popup, for instance one without buttons, and the key keeps it from being counted each time.
    // Two identical popups in a row therefore count as one.
    const std::string key = dialog + "\n" + Read(dialog + "/Title") + "\n" + Read(dialog + "/Content");
    const bool again = key == _last_popup;
    // rfind with position 0 tests for a prefix, so popups of the stage's PopupPanel are counted
    // and other prompts are not.
    if (!again && dialog.rfind(std::string(Stage) + "PopupPanel", 0) == 0) ++seen[Read(dialog + "/Title")];
    _last_popup = key;
    // Holds only the buttons that can be pressed now, by node name, so a missing entry means
    // hidden or disabled.
    std::map<std::string, std::string> captions;
    for (const char* button : {"Left", "Middle", "Right"})
        if (Pressable(dialog + "/" + button)) captions[button] = Read(dialog + "/" + button + "/Label");
    const auto offers = [&](const char* caption) {
        return std::any_of(captions.begin(), captions.end(),
                           [&](const auto& entry) { return entry.second == caption; });
    };
    // A player takes what is offered (the candidate, the applicants, the paid offer) or opens
    // what the popup invites to. A paid offer (it links to the budget) is declined when the
    // money is below the reserve, an applicant once the staff is full; an action refused (the
    // error line shows) is declined too.
    const bool applicant = Read(dialog + "/Title") == kApplicantTitle;
    // With the default reserve of 500000, an offer linking to the budget is declined at "49.5万"
    // (495000) and taken at "50万". With staff at 14, an applicant is taken at 13 teachers and
    // declined at 14. The Prompt line counts only for a popup seen before, when it can be the
    // reply to the earlier press.
    const bool decline = (again && Shown(dialog + "/Prompt")) || (offers(kBudgetLink) && Money() < reserve) ||
                         (applicant && Teachers() >= staff);
    // Accepting tries the buttons from the right, declining from the left, and the first one that
    // is not a link is pressed. A popup with only a middle button gets the same press either way.
    for (const char* button : decline ? std::vector<const char*>{"Left", "Middle", "Right"}
                                      : std::vector<const char*>{"Right", "Middle", "Left"}) {
        const auto caption = captions.find(button);
        if (caption == captions.end() || caption->second == kBudgetLink || caption->second == kSheetLink) continue;
        return Press(dialog + "/" + button);
    }
    // An informing popup without a button closes by itself.
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult PlayerHand::PlanEnrolment(const std::string& body)
{
    // The tuition that brings the most: each fee times the most the school can take at it.
    const auto* fees = _driver.Node(body + "ChargeDrop").GetComponent<Engine::Dropdown>();
    std::string best;
    // Starts below zero so that a fee bringing no income can still be chosen.
    std::int64_t most = -1;
    for (const std::string& fee : fees->options()) {
        auto chosen = Choose(body + "ChargeDrop", fee);
        if (!chosen) return chosen;
        // ActualText is read after each choice because it belongs to the fee just chosen. A fee of
        // 3000 with 120 students gives 360000. One factor is widened first so that the product is
        // computed in 64 bits. On a tie the earlier fee stays.
        const std::int64_t income = std::int64_t{Number(fee)} * Number(Read(body + "ActualText"));
        if (income > most) {
            most = income;
            best = fee;
        }
    }
    if (best.empty()) return ::testing::AssertionFailure() << "the enrolment plan offers no tuition";
    // The loop leaves the last option selected, so the best one has to be chosen again.
    return Choose(body + "ChargeDrop", best);
}

::testing::AssertionResult PlayerHand::PlanCourses()
{
    const std::string body = std::string(Stage) + "CoursePanel/Body/";
    ++coursePlans;
    // Every lesson left goes to the first subject.
    for (int i = 0; i < 100 && Read(body + "OverplusText") != "0"; ++i) {
        // The remainder is read again before each press, and the presses end once it shows exactly
        // "0". The limit of 100 keeps a remainder that never gets there from looping forever; the
        // plan is then confirmed as it stands.
        auto pressed = Press(body + "View/Content/CourseItem0/Increase");
        if (!pressed) return pressed;
    }
    return Press(body + "ConfirmButton");
}

::testing::AssertionResult PlayerHand::DealWithTop(Engine::GameObject& top)
{
    const std::string path = top.Path();
    const std::string& name = top.name();
    if (name == "GuideForm") return Press(path + "/Click");
    if (name == "PopupPanel" || name == "Prompt") return AnswerPopup(path + "/Dialog");
    if (name == "EnrollPanel") {
        // Counted before the plan is made, so a plan that fails is included.
        ++enrolPlans;
        auto planned = PlanEnrolment(path + "/Body/");
        if (!planned) return planned;
        auto pressed = Press(path + "/Body/ConfirmButton");
        // A panel still shown after its confirm button means a refusal, and PromptText goes into
        // the message.
        if (pressed && Shown(path))
            return ::testing::AssertionFailure()
                   << "the enrolment plan was refused: " << Read(path + "/Body/PromptText");
        return pressed;
    }
    if (name == "CoursePanel") return PlanCourses();
    // This branch and the next only record and then fall through to the closing captions below.
    // The longest score list is kept, while the admission line is overwritten by the latest.
    if (name == "ScorePanel") scoreRows = std::max(scoreRows, Rows(path + "/Body/LeftView/Content").size());
    if (name == "AdmitPanel") admitLine = Read(path + "/Body/MsgText");
    if (name == "LoanPanel") {
        // Offered when a bill or a refund cannot be paid: the player borrows, or cancels when refused.
        auto pressed = Press(path + "/Body/ConfirmButton");
        // Cancelled within the same step, so that the next one does not press confirm again.
        if (pressed && Shown(path)) return Press(path + "/Body/CancelButton");
        return pressed;
    }
    // Pressed on each step for as long as the button accepts it; after that the panel is closed
    // like other screens.
    if (name == "HdetailPanel" && Pressable(path + "/Body/RenewButton")) return Press(path + "/Body/RenewButton");
    if (name == "OverPanel")
        return ::testing::AssertionFailure() << "the school went bankrupt: " << Read(path + "/Body/ContentText");
    // Any other screen a popup opened is read and closed.
    for (const char* caption : {"关闭", "确定", "返回"})
        if (FindCaption(path, caption)) return PressCaption(path, caption);
    // An unknown panel fails at once instead of leaving the play loops to run into their time
    // limits.
    return ::testing::AssertionFailure() << "a player does not know what to do with '" << path << "'";
}

// Asks for a modal panel first, so the caption search is skipped while one is on top.
bool PlayerHand::Free() const { return !Engine::Modal::Topmost() && Pressable(Path(kMenu, kMenuCaption)); }

::testing::AssertionResult PlayerHand::Step()
{
    // Deals with one panel per frame. A panel that appears as a result of the answer is left for
    // the next step.
    if (Engine::GameObject* top = Engine::Modal::Topmost()) {
        auto dealt = DealWithTop(*top);
        if (!dealt) return ::testing::AssertionFailure() << "on " << Today().Text() << ": " << dealt.message();
    }
    _driver.StepFrames(1);
    return ::testing::AssertionSuccess();
}

std::string PlayerHand::OnTop() const
{
    const Engine::GameObject* top = Engine::Modal::Topmost();
    return top ? top->Path() : std::string("nothing");
}

::testing::AssertionResult PlayerHand::Settle(float seconds)
{
    const double until = Engine::Time::time() + seconds;
    // Returns without stepping a frame when the game is already free.
    while (!Free()) {
        if (Engine::Time::time() >= until)
            return ::testing::AssertionFailure()
                   << "the game was not free to play after " << seconds << " s; on top: " << OnTop();
        auto stepped = Step();
        if (!stepped) return stepped;
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult PlayerHand::PlayUntil(const Date& date)
{
    auto closed = CloseMenu();
    if (!closed) return closed;
    Date last = Today();
    double lastChange = Engine::Time::time();
    // Reaching the date is not enough: panels on top are still dealt with until the game is free.
    // A date already past ends the loop as soon as that holds.
    while (Today() < date || !Free()) {
        // Each change of date restarts the limit of 60 game seconds, so a long journey passes
        // while a game stuck on one day fails.
        if (Today() != last) {
            last = Today();
            lastChange = Engine::Time::time();
        } else if (Engine::Time::time() - lastChange > 60.0) {
            return ::testing::AssertionFailure()
                   << "the game stood still at " << last.Text() << " on the way to " << date.Text()
                   << "; on top: " << OnTop() << "; last refusal: " << _driver.refusal();
        }
        auto stepped = Step();
        if (!stepped) return stepped;
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult PlayerHand::PlayUntilPopup(const std::string& title, float seconds)
{
    auto closed = CloseMenu();
    if (!closed) return closed;
    const std::string dialog = std::string(Stage) + "PopupPanel/Dialog";
    const double until = Engine::Time::time() + seconds;
    // Tested before each Step, so the wanted popup is found before AnswerPopup can press it or
    // count it in seen. The visibility test matters because a hidden title reads as "".
    while (!Shown(dialog) || Read(dialog + "/Title") != title) {
        if (Engine::Time::time() >= until)
            return ::testing::AssertionFailure() << "no popup \"" << title << "\" within " << seconds << " s; at "
                                                 << Today().Text() << ", on top: " << OnTop();
        auto stepped = Step();
        if (!stepped) return stepped;
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult PlayerHand::DaysPerSecond(int days, double& rate)
{
    auto closed = CloseMenu();
    if (!closed) return closed;
    // The time between two day changes with the game free in between: a popup stops the clock
    // and restarts the day.
    std::vector<double> lengths;
    // The time of the last day change that found the game free, or -1 when the current day must
    // not be measured.
    double tick = -1.0;
    Date last = Today();
    const double until = Engine::Time::time() + 20.0 * days;
    while (lengths.size() < static_cast<std::size_t>(days)) {
        if (Engine::Time::time() >= until)
            return ::testing::AssertionFailure()
                   << "only " << lengths.size() << " quiet days in " << 20 * days << " s of play";
        // A panel on top spoils the day, even if it is gone before the next change.
        if (!Free()) tick = -1.0;
        auto stepped = Step();
        if (!stepped) return stepped;
        if (Today() == last) continue;
        last = Today();
        // Two free changes at 10.0 and 12.0 seconds add a length of 2.0. A day that ends under a
        // panel is dropped, and the next one is not measured either.
        if (tick >= 0.0 && Free()) lengths.push_back(Engine::Time::time() - tick);
        tick = Free() ? Engine::Time::time() : -1.0;
    }
    std::sort(lengths.begin(), lengths.end());
    // Takes the middle of the sorted lengths, the upper one for an even count: 2.0, 2.1 and 9.0
    // give 2.1, a rate of about 0.48. So days must be at least 1. The rate is written only on
    // success.
    rate = 1.0 / lengths[lengths.size() / 2];
    return ::testing::AssertionSuccess();
}

} // namespace Player
