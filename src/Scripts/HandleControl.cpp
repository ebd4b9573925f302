/*
 * Runs the stage menu: which panels show, which screen an entry opens, and how a game is saved,
 * uploaded or left. Clicks reach SetPanel, which also switches the stage between Work and Pause,
 * or OpenScreen, which hides the panels and has the screen's close callback bring them back from
 * _panel_record. The stage's state changes come back through OnStateChange and decide whether the
 * menu button works. Saving writes the game first and uploads afterwards, while both ways of
 * leaving, the menu exit and the closing window, meet in Leave.
 */
#include "Scripts/HandleControl.h"

#include <exception>

#include "Code/Tool/NetworkTool.h"
#include "Code/Tool/PlatformTool.h"
#include "Engine/Button.h"
#include "Engine/ComponentType.h"
#include "Engine/Device.h"
#include "Engine/GameObject.h"
#include "OtherSDK/LogTool.h"
#include "SDK/ChnlControl.h"
#include "Scripts/AchieveControl.h"
#include "Scripts/Base/TableValue.h"
#include "Scripts/Base/TextFormat.h"
#include "Scripts/BudgetControl.h"
#include "Scripts/Command/ShareReward.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/CorporControl.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/EmployControl.h"
#include "Scripts/GameConfig.h"
#include "Scripts/GameControl.h"
#include "Scripts/HbuildControl.h"
#include "Scripts/HdetailControl.h"
#include "Scripts/HhelpControl.h"
#include "Scripts/HkeepControl.h"
#include "Scripts/HstateControl.h"
#include "Scripts/PastControl.h"
#include "Scripts/PolicyControl.h"
#include "Scripts/PromptControl.h"
#include "Scripts/RankControl.h"
#include "Scripts/ScourseControl.h"
#include "Scripts/SdetailControl.h"
#include "Scripts/SetupControl.h"
#include "Scripts/ShowControl.h"
#include "Scripts/SponsorControl.h"
#include "Scripts/SstateControl.h"
#include "Scripts/StageManager.h"
#include "Scripts/StatusControl.h"
#include "Scripts/TdetailControl.h"
#include "Scripts/ThelpControl.h"
#include "Scripts/TretireControl.h"
#include "Scripts/TstateControl.h"
#include "Scripts/TwageControl.h"
#include "Scripts/WordControl.h"

using Velmora::Base::ValueError;

namespace {

// An integer member of a server reply; ValueError when it is missing or no integer.
std::int32_t IntMember(const Velmora::Base::Value& reply, const char* key)
{
    return Velmora::Base::ValueToInt32(Velmora::Base::Member(reply, key, "HandleControl: the upload reply"));
}

} // namespace

void HandleControl::Declare(Engine::FieldList& f)
{
    f.Add("AddButton", &HandleControl::AddButton);
    f.Add("MenuObj", &HandleControl::MenuObj);
    f.Add("MenuPanel", &HandleControl::MenuPanel);
    f.Add("SchoolPanel", &HandleControl::SchoolPanel);
    f.Add("TeacherPanel", &HandleControl::TeacherPanel);
    f.Add("StudentPanel", &HandleControl::StudentPanel);
    f.Add("HardwarePanel", &HandleControl::HardwarePanel);
    f.Add("SystemPanel", &HandleControl::SystemPanel);
    f.Add("PromptControl", &HandleControl::PromptControl);
    f.Add("SponsorControl", &HandleControl::SponsorControl);
    // Each screen field with the entry that opens it.
    f.Add("StatusControl", &HandleControl::StatusControl);
    // The template argument decides which screen opens, not the bound name: OnDetailClick opens
    // StatusControl, and OnRetireClick opens TretireControl. Scene bindings use the string, so
    // changing one here breaks the button that names it.
    f.Method("OnDetailClick", &HandleControl::OnEntryClick<&HandleControl::StatusControl>);
    f.Add("CorporControl", &HandleControl::CorporControl);
    f.Method("OnCorporClick", &HandleControl::OnEntryClick<&HandleControl::CorporControl>);
    f.Add("PolicyControl", &HandleControl::PolicyControl);
    f.Method("OnPolicyClick", &HandleControl::OnEntryClick<&HandleControl::PolicyControl>);
    f.Add("PastControl", &HandleControl::PastControl);
    f.Method("OnPastClick", &HandleControl::OnEntryClick<&HandleControl::PastControl>);
    f.Add("BudgetControl", &HandleControl::BudgetControl);
    f.Method("OnBudgetClick", &HandleControl::OnEntryClick<&HandleControl::BudgetControl>);
    f.Add("AchieveControl", &HandleControl::AchieveControl);
    f.Method("OnAchieveClick", &HandleControl::OnEntryClick<&HandleControl::AchieveControl>);
    f.Add("EmployControl", &HandleControl::EmployControl);
    f.Method("OnEmployClick", &HandleControl::OnEntryClick<&HandleControl::EmployControl>);
    f.Add("TdetailControl", &HandleControl::TdetailControl);
    f.Method("OnTdetailClick", &HandleControl::OnEntryClick<&HandleControl::TdetailControl>);
    f.Add("TstateControl", &HandleControl::TstateControl);
    f.Method("OnTstateClick", &HandleControl::OnEntryClick<&HandleControl::TstateControl>);
    f.Add("TwageControl", &HandleControl::TwageControl);
    f.Method("OnTwageClick", &HandleControl::OnEntryClick<&HandleControl::TwageControl>);
    f.Add("TretireControl", &HandleControl::TretireControl);
    f.Method("OnRetireClick", &HandleControl::OnEntryClick<&HandleControl::TretireControl>);
    f.Add("ThelpControl", &HandleControl::ThelpControl);
    f.Method("OnThelpClick", &HandleControl::OnEntryClick<&HandleControl::ThelpControl>);
    f.Add("SdetailControl", &HandleControl::SdetailControl);
    f.Method("OnSdetailClick", &HandleControl::OnEntryClick<&HandleControl::SdetailControl>);
    f.Add("SstateControl", &HandleControl::SstateControl);
    f.Method("OnSstateClick", &HandleControl::OnEntryClick<&HandleControl::SstateControl>);
    f.Add("ScourseControl", &HandleControl::ScourseControl);
    f.Method("OnScourseClick", &HandleControl::OnEntryClick<&HandleControl::ScourseControl>);
    f.Add("HdetailControl", &HandleControl::HdetailControl);
    f.Method("OnHdetailClick", &HandleControl::OnEntryClick<&HandleControl::HdetailControl>);
    f.Add("HstateControl", &HandleControl::HstateControl);
    f.Method("OnHstateClick", &HandleControl::OnEntryClick<&HandleControl::HstateControl>);
    f.Add("HbuildControl", &HandleControl::HbuildControl);
    f.Method("OnHbuildClick", &HandleControl::OnEntryClick<&HandleControl::HbuildControl>);
    f.Add("HkeepControl", &HandleControl::HkeepControl);
    f.Method("OnHkeepClick", &HandleControl::OnEntryClick<&HandleControl::HkeepControl>);
    f.Add("HhelpControl", &HandleControl::HhelpControl);
    f.Method("OnHhelpClick", &HandleControl::OnEntryClick<&HandleControl::HhelpControl>);
    f.Add("SetupControl", &HandleControl::SetupControl);
    f.Method("OnSetupClick", &HandleControl::OnEntryClick<&HandleControl::SetupControl>);
    f.Add("RankControl", &HandleControl::RankControl);
    f.Method("OnRankClick", &HandleControl::OnEntryClick<&HandleControl::RankControl>);

    f.Method("OnMenuClick", &HandleControl::OnMenuClick);
    f.Method("OnSchoolClick", &HandleControl::OnSchoolClick);
    f.Method("OnTeacherClick", &HandleControl::OnTeacherClick);
    f.Method("OnStudentClick", &HandleControl::OnStudentClick);
    f.Method("OnHardwareClick", &HandleControl::OnHardwareClick);
    f.Method("OnSystemClick", &HandleControl::OnSystemClick);
    f.Method("OnRecomClick", &HandleControl::OnRecomClick);
    f.Method("OnForumClick", &HandleControl::OnForumClick);
    f.Method("OnSaveClick", &HandleControl::OnSaveClick);
    f.Method("OnExitClick", &HandleControl::OnExitClick);
    f.Method("OnAddClick", &HandleControl::OnAddClick);
    f.Method("OnShareClick", &HandleControl::OnShareClick);
    f.Method("OnShareCall", &HandleControl::OnShareCall);
}

void HandleControl::Awake()
{
    // The guard holds a plain this, so it must not outlive the component; OnDestroy takes it away
    // again.
    Engine::Quit::SetCloseGuard([this](Engine::Quit::CloseKind kind) { OnAppClose(kind); });
    if (StageManager::Instance) StageManager::Instance->OnStateChange.Add([this] { OnStateChange(); }, this);
    else LogTool::Error("HandleControl: no stage to follow; the menu stays off");
    // Called once by hand, because the stage may have reached its present state before the
    // listener was added. It also sets the panels and the button when there is no stage at all.
    OnStateChange();
}

void HandleControl::OnDestroy()
{
    Engine::Quit::SetCloseGuard({});
    if (StageManager::Instance) StageManager::Instance->OnStateChange.Remove(this);
}

void HandleControl::OnStateChange()
{
    // A missing stage counts as Init, the state with everything hidden and the button off.
    const StageState state = StageManager::Instance ? StageManager::Instance->State() : StageState::Init;
    switch (state) {
    case StageState::Init:
        // Forgetting the record matters as much as hiding: a screen that closes after the game was
        // left then finds nothing to bring back in ShowPanel.
        _panel_record.clear();
        for (Engine::GameObject* panel :
             {MenuPanel, SchoolPanel, TeacherPanel, StudentPanel, HardwarePanel, SystemPanel})
            if (panel) panel->SetActive(false);
        SetMenuButton(false);
        break;
    // Only the button goes off in these three states. Panels that are open stay open, and the
    // record is kept.
    case StageState::Guide:
    case StageState::Popup:
    case StageState::Special: SetMenuButton(false); break;
    case StageState::Work:
    case StageState::Pause: SetMenuButton(true); break;
    }
}

void HandleControl::SetMenuButton(bool on)
{
    if (!MenuObj) return;
    // Only the face is hidden and the button made deaf; MenuObj itself stays active.
    if (MenuObj->childCount() > 0) MenuObj->GetChild(0)->SetActive(on);
    if (auto* button = MenuObj->GetComponent<Engine::Button>()) button->interactable = on;
}

void HandleControl::SetPanel(Engine::GameObject* panel)
{
    if (!panel) return;
    // Read before the loop below, which may hide this very panel. Read afterwards, an open group
    // would look closed, and a second click would open it again instead of closing it.
    const bool shown = panel->activeSelf();
    for (Engine::GameObject* group : {SchoolPanel, TeacherPanel, StudentPanel, HardwarePanel, SystemPanel})
        if (group) group->SetActive(false);
    panel->SetActive(!shown);
    // The state follows MenuPanel, not the panel just toggled. Opening SchoolPanel under an open
    // menu therefore keeps Pause, while a click that closes the menu itself gives Work.
    if (StageManager::Instance)
        StageManager::Instance->SetState(MenuPanel && MenuPanel->activeSelf() ? StageState::Pause : StageState::Work);
}

void HandleControl::HidePanel()
{
    // Each call replaces the record with what is visible now. A second call before ShowPanel would
    // record six hidden panels, and closing the screen would then bring back none of them.
    _panel_record.clear();
    for (Engine::GameObject* panel : {MenuPanel, SchoolPanel, TeacherPanel, StudentPanel, HardwarePanel, SystemPanel}) {
        if (!panel) continue;
        // Noted before the panel is hidden; the other way round, each entry would be false.
        _panel_record[panel] = panel->activeSelf();
        panel->SetActive(false);
    }
}

void HandleControl::ShowPanel()
{
    // The recorded false values are applied too, so a group that was closed before the screen
    // opened is closed afterwards. With an empty record this does nothing.
    for (const auto& [panel, shown] : _panel_record) panel->SetActive(shown);
}

void HandleControl::OpenScreen(ScreenControl* screen)
{
    if (!screen) {
        // A screen this build does not place: the menu stays as it is.
        LogTool::Warn("HandleControl: this menu entry has no screen in the scene");
        return;
    }
    // The record has to be taken before the screen shows, since its close callback restores the
    // panels from it.
    HidePanel();
    screen->Show([this] { OnPanelClose(); });
}

void HandleControl::OnRecomClick()
{
    auto* chnl = Talvek::SDK::ChnlControl::Instance;
    if (!chnl) {
        LogTool::Warn("HandleControl: no platform layer for the recommended games");
        return;
    }
    // Hidden only once the platform layer is known to exist; otherwise no callback would come to
    // show the panels again.
    HidePanel();
    // The dialog may close after the stage is gone.
    chnl->CallRec([this, alive = AliveToken()] {
        if (!alive.expired()) OnPanelClose();
    });
}

void HandleControl::OnForumClick()
{
    if (auto* chnl = Talvek::SDK::ChnlControl::Instance) chnl->CallFrm(nullptr);
}

void HandleControl::OnSaveClick()
{
    StageManager* stage = StageManager::Instance;
    if (!stage) return;
    // The local save comes first and does not wait for the name check or the upload, so it is made
    // even when either of them fails.
    stage->SaveData(false);
    const Velmora::Data::SchoolInfo& school = stage->SchoolInfo();
    // On iOS, or when the school's Check holds, the upload starts at once. In the other cases the
    // word filter answers first, and only Success leads to ServerSave; the other two codes end in
    // a ticker message.
    if (PlatformTool::IsIOS() || school.Check()) {
        ServerSave();
        return;
    }
    WordControl* words = WordControl::Instance;
    if (!words) {
        // An unscreened name is never sent.
        LogTool::Error("HandleControl: no word filter; the score is not uploaded");
        return;
    }
    words->AsyncCheck(
        school.Name(),
        [this, alive = AliveToken()](WordErcode code, bool) {
            // The answer may arrive after this component is gone, so the token is tested before
            // any member is touched.
            if (alive.expired()) return;
            const auto& conf = Velmora::Conf::ConfManager::Instance();
            switch (code) {
            case WordErcode::Success: ServerSave(); break;
            case WordErcode::ShieldWord:
                AppendPrompt(Velmora::Base::Format(conf.PromptKey("UploadPrompt1"), {}));
                break;
            case WordErcode::TimeWrong: AppendPrompt(Velmora::Base::Format(conf.PromptKey("UploadPrompt2"), {})); break;
            }
        },
        true, 1);
}

void HandleControl::ServerSave()
{
    const std::string url = GameConfig::SaveUrl();
    const auto* chnl = Talvek::SDK::ChnlControl::Instance;
    StageManager* stage = StageManager::Instance;
    // Each missing piece, including an empty address, ends the upload quietly with a log line; the
    // game saved before is not affected.
    if (url.empty() || !chnl || !stage || !GameControl::Instance) {
        LogTool::Norm("HandleControl: no server host; the score is not uploaded");
        return;
    }
    const Velmora::Data::SchoolInfo& school = stage->SchoolInfo();
    // The text values are URL-encoded and the numbers are not. A school named A&B sent raw would
    // end user_name at A and start a new parameter called B.
    const std::string query =
        "?plat_id=" + std::to_string(chnl->Plat()) + "&game_id=" + std::to_string(chnl->Game()) +
        "&user_name=" + NetworkTool::UrlEncode(school.Name()) + "&record1=" + std::to_string(school.Prestige()) +
        "&record2=" + std::to_string(school.CalcScore()) + "&record3=" + std::to_string(school.Money()) +
        "&record4=" + std::to_string(school.Area()) +
        "&user_time=" + std::to_string(stage->TimeManager().EncodeTime()) +
        "&user_key=" + NetworkTool::UrlEncode(GameConfig::UserKey()) +
        "&version=" + NetworkTool::UrlEncode(Engine::Device::AppVersion());
    NetworkTool::AsyncGet(*this, url + query, [this](bool flag, std::string data) { OnSaveCall(flag, data); });
}

void HandleControl::OnSaveCall(bool flag, const std::string& data)
{
    // A failed request and a reply whose code is not 0 both end without a message to the player or
    // a log line. Only a reply that cannot be read reaches the catch below.
    if (!flag) return;
    try {
        const Velmora::Base::Value reply = Velmora::Base::ParseReply(data);
        // Checked before the members are read, so a reply that is, say, a plain number is reported
        // as such.
        if (!reply.is_object()) throw ValueError("HandleControl: the upload reply is not an object");
        if (IntMember(reply, "code") != 0) return;
        const std::int32_t rank = IntMember(reply, "rank");
        const std::int32_t win = IntMember(reply, "win");
        const std::string name = StageManager::Instance ? StageManager::Instance->SchoolInfo().Name() : std::string();
        AppendPrompt(
            Velmora::Base::Format(Velmora::Conf::ConfManager::Instance().PromptKey("RankPrompt"), {name, rank, win}));
    } catch (const std::exception& ex) {
        LogTool::Error(ex.what());
    }
}

void HandleControl::AppendPrompt(const std::string& text) const
{
    // Without a stage or its ShowControl the text is dropped, so callers need no check of their
    // own.
    if (StageManager::Instance && StageManager::Instance->ShowControl)
        StageManager::Instance->ShowControl->AppendPrompt(text, 1);
}

void HandleControl::OnExitClick()
{
    // No kept callback is given: a cancel here just closes the dialog, as the menu exit has not
    // changed the stage's state.
    if (StageManager::Instance) Leave(true, [this] { LeaveGame(); }, {});
}

void HandleControl::OnAppClose(Engine::Quit::CloseKind kind)
{
    StageManager* stage = StageManager::Instance;
    // With no game running there is nothing to save or to ask about, so the program ends at once.
    if (!stage || stage->State() == StageState::Init) {
        Engine::Quit::Request();
        return;
    }
    // Only a closed window can wait for an answer. For the other kinds Leave runs with ask false
    // and finishes without a dialog.
    const bool ask = kind == Engine::Quit::CloseKind::Window;
    // The question is on screen already (this close's or the menu exit's): it is answered first.
    if (ask && PromptControl && PromptControl->gameObject()->activeSelf()) return;
    // Taken before Pause is set, and after the test for a dialog already on screen. A window
    // closed during Popup thus returns to Popup on cancel; a second close that got this far would
    // read Pause instead and lose the real state.
    const StageState resume = stage->State();
    // No day passes and no popup closes while the player answers.
    if (ask) stage->SetState(StageState::Pause);
    Leave(
        ask, [] { Engine::Quit::Request(); },
        [resume] {
            if (StageManager::Instance) StageManager::Instance->SetState(resume);
        });
}

// Needs a stage: StageManager::Instance is used unchecked below, and both callers test it first.
// The order of the cases counts: auto save wins over asking, and ask is looked at only when auto
// save is off or there is no GameControl.
void HandleControl::Leave(bool ask, std::function<void()> left, std::function<void()> kept)
{
    // Leaving writes the game as the monthly save would, so no school is left only in memory.
    if (GameControl::Instance && GameControl::Instance->AutoSave()) {
        StageManager::Instance->SaveData(true);
        left();
        return;
    }
    // Auto save is off and nobody can answer, so the game is left without writing it.
    if (!ask) {
        left();
        return;
    }
    // The player turned the automatic saves off: what was played since the last save is kept
    // or dropped only by the player's own choice.
    const auto* row = Velmora::Conf::ConfManager::Instance().PromptInfos.find("ExitUnsaved");
    // With no dialog or no ExitUnsaved row the player cannot choose, so the game is written to the
    // current slot rather than dropped.
    if (!PromptControl || !row) {
        LogTool::Warn("HandleControl: no exit dialog; the game is saved before leaving");
        StageManager::Instance->SaveData(false);
        left();
        return;
    }
    // The first callback leaves without saving, the second saves before leaving. Both hold their
    // own copy of left, since the answer comes after Leave has returned, and both hide the dialog
    // before left runs.
    PromptControl->ShowDetour(
        **row, (*row)->content,
        [this, left] {
            PromptControl->Hide();
            left();
        },
        [this, left] {
            PromptControl->Hide();
            if (StageManager::Instance) StageManager::Instance->SaveData(false);
            left();
        });
    // Beside the cancel's own closing of the dialog.
    if (kept) PromptControl->SetButton(PromptButton::Left, (*row)->left, std::move(kept));
}

void HandleControl::LeaveGame()
{
    // Init is the state in which OnStateChange hides the six panels and empties the record, so no
    // menu is left over when the start panel comes up.
    if (StageManager::Instance) StageManager::Instance->SetState(StageState::Init);
    if (GameControl::Instance) GameControl::Instance->SetPanel(GameControl::Instance->StartPanel);
}

void HandleControl::OnAddClick()
{
    if (!SponsorControl) {
        LogTool::Warn("HandleControl: no sponsorship screen in the scene");
        return;
    }
    // Off until OnSponsorClose, so the sponsorship screen cannot be opened a second time from this
    // button while it shows. The missing screen is handled above, before the button is touched,
    // because nothing would turn it on again.
    if (AddButton) AddButton->interactable = false;
    SponsorControl->Show([this] { OnSponsorClose(); });
}

void HandleControl::OnSponsorClose()
{
    if (AddButton) AddButton->interactable = true;
}

void HandleControl::OnShareCall()
{
    if (!StageManager::Instance) return;
    Velmora::Command::ShareReward reward;
    // Apply works directly on the running school. A refusal is only logged and the player sees
    // nothing of it.
    const Velmora::Command::Verdict verdict = reward.Apply(StageManager::Instance->SchoolInfo());
    if (!verdict) LogTool::Error("HandleControl: no share reward for the school's level (" + verdict.refusal + ")");
}
