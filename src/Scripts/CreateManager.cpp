#include "Scripts/CreateManager.h"

#include <string_view>

#include "Code/Tool/PlatformTool.h"
#include "Engine/ComponentType.h"
#include "Engine/GameObject.h"
#include "Engine/InputField.h"
#include "Engine/Text.h"
#include "OtherSDK/LogTool.h"
#include "Scripts/SchoolNameRule.h"
#include "Scripts/StageEntry.h"
#include "Scripts/WordControl.h"

CreateManager* CreateManager::Instance = nullptr;

void CreateManager::Declare(Engine::FieldList& f)
{
    f.Add("PromptText", &CreateManager::PromptText);
    f.Add("NameInput", &CreateManager::NameInput);
    f.Add("Step1Panel", &CreateManager::Step1Panel);
    f.Add("Step2Panel", &CreateManager::Step2Panel);
    f.Add("Step3Panel", &CreateManager::Step3Panel);
    f.Method("OnYesClick", &CreateManager::OnYesClick);
    f.Method("OnNoClick", &CreateManager::OnNoClick);
    f.Method("OnOkClick", &CreateManager::OnOkClick);
    f.Method("OnDoClick", &CreateManager::OnDoClick);
}

void CreateManager::Awake()
{
    Instance = this;
    // The player sees the limit while typing; the check on confirming counts alike.
    if (NameInput) NameInput->characterLimit = static_cast<std::int32_t>(MaxNameUnits);
    if (PromptText) PromptText->gameObject()->SetActive(false);
    // The error line is about the name: it goes once the player edits the name (the screen's
    // own clearing of a refused name keeps it).
    if (NameInput)
        NameInput->onValueChanged.AddListener([this](const std::string&) {
            if (PromptText && NameInput->isFocused()) PromptText->gameObject()->SetActive(false);
        });
}

// The panel is shown afresh for every creation, so each showing starts at the first step.
void CreateManager::OnEnable() { Restart(); }

void CreateManager::OnDestroy()
{
    if (Instance == this) Instance = nullptr;
}

void CreateManager::Restart()
{
    ShowStep(Step1Panel);
    if (NameInput) NameInput->SetText("");
}

void CreateManager::ShowStep(Engine::GameObject* step)
{
    for (Engine::GameObject* panel : {Step1Panel, Step2Panel, Step3Panel})
        if (panel) panel->SetActive(panel == step);
}

void CreateManager::OnYesClick() { ShowStep(Step3Panel); }
void CreateManager::OnNoClick() { ShowStep(Step2Panel); }
void CreateManager::OnOkClick() { ShowStep(Step3Panel); }

void CreateManager::Notice(const std::string& text)
{
    if (!PromptText) return;
    PromptText->SetText(text);
    PromptText->gameObject()->SetActive(true);
}

void CreateManager::OnDoClick()
{
    // One check at a time: a second press would start a second game when both pass.
    if (_checking || !NameInput) return;
    const std::string name = SchoolNameRule::Trim(NameInput->text());
    const SchoolNameRule rule = SchoolNameRule::Check(name, nullptr);
    if (rule.message) {
        Notice(rule.message);
        if (rule.clear) NameInput->SetText("");
        return;
    }
    WordControl* words = WordControl::Instance;
    if (!words) {
        // Without the filter no name can be screened; refusing beats letting anything through.
        LogTool::Error("CreateManager: no word filter in the scene");
        Notice("名称不可用！");
        return;
    }
    if constexpr (PlatformTool::IsIOS()) {
        OnChecked(name, words->CheckWord(name) ? WordErcode::ShieldWord : WordErcode::Success, false);
        return;
    }
    _checking = true;
    words->AsyncCheck(name, [this, name, alive = AliveToken()](WordErcode code, bool web) {
        if (alive.expired()) return;
        _checking = false;
        OnChecked(name, code, web);
    }, true, 1);
}

void CreateManager::OnChecked(const std::string& name, WordErcode code, bool web)
{
    switch (code) {
    case WordErcode::Success:
        StageEntry::Join(name + Suffix, web);
        break;
    case WordErcode::ShieldWord:
        Notice("名称不可用！");
        if (NameInput) NameInput->SetText("");
        break;
    case WordErcode::TimeWrong:
        Notice("手机时间异常，请调整为正确北京时间！");
        break;
    }
}
