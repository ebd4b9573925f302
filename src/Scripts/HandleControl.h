#pragma once
// The in-game menu of the stage screen. The menu button opens the menu panel with five group
// buttons; each group button opens its panel of entries, and each entry opens one screen. Opening
// the menu pauses the game; a screen opened from it hides the menu and its groups and, when it
// closes, brings them back exactly as they were. The menu also saves the game into the current
// slot and uploads the school's score, leaves the game for the start panel, and opens the
// sponsorship screen from the top bar's add-money button.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "Engine/Component.h"
#include "Engine/Quit.h"

namespace Engine {
class Button;
class FieldList;
class GameObject;
} // namespace Engine
class AchieveControl;
class BudgetControl;
class CorporControl;
class EmployControl;
class HbuildControl;
class HdetailControl;
class HhelpControl;
class HkeepControl;
class HstateControl;
class PastControl;
class PolicyControl;
class PromptControl;
class RankControl;
class ScourseControl;
class ScreenControl;
class SdetailControl;
class SetupControl;
class SponsorControl;
class SstateControl;
class StatusControl;
class TdetailControl;
class ThelpControl;
class TretireControl;
class TstateControl;
class TwageControl;

class HandleControl : public Engine::Component {
public:
    Engine::Button* AddButton = nullptr;
    // The menu button; its first child is its visible face.
    Engine::GameObject* MenuObj = nullptr;
    Engine::GameObject* MenuPanel = nullptr;
    Engine::GameObject* SchoolPanel = nullptr;
    Engine::GameObject* TeacherPanel = nullptr;
    Engine::GameObject* StudentPanel = nullptr;
    Engine::GameObject* HardwarePanel = nullptr;
    Engine::GameObject* SystemPanel = nullptr;
    // Asks before leaving a game whose progress the automatic saves do not keep; drawn over every
    // screen of the stage, because the window can be closed under any of them.
    ::PromptControl* PromptControl = nullptr;

    // The screens the entries open. One left unbound is an entry that only logs.
    ::EmployControl* EmployControl = nullptr;
    ::TdetailControl* TdetailControl = nullptr;
    ::TstateControl* TstateControl = nullptr;
    ::TwageControl* TwageControl = nullptr;
    ::TretireControl* TretireControl = nullptr;
    ::ThelpControl* ThelpControl = nullptr;
    ::SdetailControl* SdetailControl = nullptr;
    ::SstateControl* SstateControl = nullptr;
    ::ScourseControl* ScourseControl = nullptr;
    ::HdetailControl* HdetailControl = nullptr;
    ::HstateControl* HstateControl = nullptr;
    ::HbuildControl* HbuildControl = nullptr;
    ::HkeepControl* HkeepControl = nullptr;
    ::HhelpControl* HhelpControl = nullptr;
    ::StatusControl* StatusControl = nullptr;
    ::PolicyControl* PolicyControl = nullptr;
    ::CorporControl* CorporControl = nullptr;
    ::PastControl* PastControl = nullptr;
    ::BudgetControl* BudgetControl = nullptr;
    ::SponsorControl* SponsorControl = nullptr;
    ::AchieveControl* AchieveControl = nullptr;
    ::SetupControl* SetupControl = nullptr;
    ::RankControl* RankControl = nullptr;

    void OnMenuClick() { SetPanel(MenuPanel); }
    void OnSchoolClick() { SetPanel(SchoolPanel); }
    void OnTeacherClick() { SetPanel(TeacherPanel); }
    void OnStudentClick() { SetPanel(StudentPanel); }
    void OnHardwareClick() { SetPanel(HardwarePanel); }
    void OnSystemClick() { SetPanel(SystemPanel); }
    // A screen entry: the menu hidden, then the screen shown until it closes.
    template <auto Screen>
    void OnEntryClick()
    {
        OpenScreen(this->*Screen);
    }
    void OnRecomClick();
    // The forum page opens in the browser; the menu stays as it is.
    void OnForumClick();
    // Saves into the current slot, then uploads the score once the school's name is cleared.
    void OnSaveClick();
    // With auto save on, writes the game and leaves; otherwise asks first (ExitUnsaved).
    void OnExitClick();
    // The window closed or the desktop ending the program (the close guard while the menu
    // exists): a running game is left as OnExitClick leaves it, then the program ends; the game
    // waits paused for the answer, and a cancel resumes it. A signal cannot wait for an answer:
    // the game is saved only when auto save is on. Outside a game the program just ends.
    void OnAppClose(Engine::Quit::CloseKind kind);
    void OnAddClick();
    void OnSponsorClose();
    // The share button does nothing; the share reward is OnShareCall.
    void OnShareClick() {}
    void OnPanelClose() { ShowPanel(); }

    // Toggles panel and closes every other group; the game pauses while the menu is shown.
    void SetPanel(Engine::GameObject* panel);
    // Records which of the six panels are shown, then hides them all.
    void HidePanel();
    // Shows each recorded panel as it was recorded.
    void ShowPanel();
    // The share reward: the repute of the school level's share row.
    void OnShareCall();
    // Sends the school's figures to the maker's server; nothing without its host.
    void ServerSave();
    // The upload's reply: code 0 puts the rank on the ticker; anything malformed is logged.
    void OnSaveCall(bool flag, const std::string& data);

    const std::map<Engine::GameObject*, bool>& PanelRecord() const { return _panel_record; }

    static void Declare(Engine::FieldList& fields);

protected:
    void Awake() override;
    void Start() override { HidePanel(); }
    void OnDestroy() override;

private:
    void OpenScreen(ScreenControl* screen);
    // The menu button's availability and the panels for the stage's state.
    void OnStateChange();
    void SetMenuButton(bool on);
    void AppendPrompt(const std::string& text) const;
    // State Init, then the start panel.
    void LeaveGame();
    // Leaves the running game: with auto save on it is written first (into the auto slot, as the
    // monthly save); otherwise, when ask, the player chooses (ExitUnsaved) to save, not to save,
    // or to cancel (kept runs). left runs once the game may go.
    void Leave(bool ask, std::function<void()> left, std::function<void()> kept);

    std::map<Engine::GameObject*, bool> _panel_record;
};
