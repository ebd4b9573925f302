/*
 * Runs the title screen on top of the flags kept in GameControl. Start copies the stored agreement
 * into the check box and OnAgreeClick writes it back, while OnStartClick asks the stored flag and
 * not the box. Panels and link targets are optional, so a title without one of them skips that
 * step.
 */
#include "Scripts/StartManager.h"

#include "Engine/ComponentType.h"
#include "Engine/GameObject.h"
#include "Engine/Quit.h"
#include "Engine/Text.h"
#include "Engine/Toggle.h"
#include "Engine/Url.h"
#include "SDK/Chnl/HyperLink.h"
#include "SDK/ChnlControl.h"
#include "Scripts/GameControl.h"
#include "Scripts/PolicyLinks.h"
#include "Scripts/SaveControl.h"
#include "Scripts/TipsControl.h"

StartManager* StartManager::Instance = nullptr;

void StartManager::Declare(Engine::FieldList& f)
{
    f.Add("PromptText", &StartManager::PromptText);
    f.Add("AgreeToggle", &StartManager::AgreeToggle);
    f.Add("CadpaPanel", &StartManager::CadpaPanel);
    f.Add("CadpaButton", &StartManager::CadpaButton);
    f.Add("SaveControl", &StartManager::SaveControl);
    f.Method("OnStartClick", &StartManager::OnStartClick);
    f.Method("OnAgreeClick", &StartManager::OnAgreeClick);
    f.Method("OnCadpaClick", &StartManager::OnCadpaClick);
    f.Method("OnCadpaClose", &StartManager::OnCadpaClose);
    f.Method("OnExitClick", &StartManager::OnExitClick);
    f.Method("OnDebugClick", &StartManager::OnDebugClick);
}

void StartManager::Awake()
{
    Instance = this;
    if (SaveControl) SaveControl->gameObject()->SetActive(false);
    if (PromptText) PromptText->gameObject()->SetActive(false);
    if (!AgreeToggle) return;
    // The links sit on the child named Label. If that child or its HyperLink is missing, the check
    // box still works but its text opens nothing.
    if (Engine::GameObject* label = AgreeToggle->gameObject()->FindChild("Label"))
        if (auto* link = label->GetComponent<Talvek::SDK::HyperLink>())
            link->OnLinkClick.Add([this](const std::string& name) { OnLinkClick(name); }, this);
}

void StartManager::Start()
{
    // Set without notification, since showing the stored choice is not a click and must not raise
    // the toggle's change event.
    if (AgreeToggle && GameControl::Instance) AgreeToggle->SetIsOnWithoutNotify(GameControl::Instance->AgreeFlag());
}

void StartManager::OnDestroy()
{
    // A newer title screen may have registered itself already, and its pointer must survive this
    // one's end.
    if (Instance == this) Instance = nullptr;
}

void StartManager::OnStartClick()
{
    if (GameControl::Instance && GameControl::Instance->AgreeFlag()) {
        if (SaveControl) SaveControl->Show(nullptr);
        return;
    }
    // Without the shell there is no stored agreement, so that case ends here too and start is
    // refused.
    if (TipsControl::Instace) TipsControl::Instace->Append("需要勾选下方同意协议后，才允许\"开始游戏\"");
}

void StartManager::OnAgreeClick()
{
    if (AgreeToggle && GameControl::Instance) GameControl::Instance->SetAgreeFlag(AgreeToggle->isOn());
}

void StartManager::OnLinkClick(const std::string& name) { OpenPolicy(name); }

void StartManager::OnCadpaClick()
{
    if (CadpaPanel) CadpaPanel->SetActive(true);
}

void StartManager::OnCadpaClose()
{
    if (CadpaPanel) CadpaPanel->SetActive(false);
}

void StartManager::OnExitClick() { Engine::Quit::Request(); }

void StartManager::OnDebugClick()
{
    if (!GameControl::Instance) return;
    // Any value other than 0 counts as on, so a flag of 2 goes to 0 and from there to 1. The
    // message is chosen from the old value and therefore names the state being entered.
    const bool on = GameControl::Instance->DebugFlag() != 0;
    if (PromptText) {
        PromptText->SetText(on ? "你已关闭调试模式！" : "你已开启调试模式！");
        PromptText->gameObject()->SetActive(true);
    }
    GameControl::Instance->SetDebugFlag(on ? 0 : 1);
}
