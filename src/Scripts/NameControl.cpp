#include "Scripts/NameControl.h"

#include "Engine/ComponentType.h"
#include "Engine/GameObject.h"
#include "Engine/InputField.h"
#include "Engine/Text.h"
#include "OtherSDK/LogTool.h"
#include "Code/Tool/PlatformTool.h"
#include "Scripts/Command/RenameSchool.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/SchoolNameRule.h"
#include "Scripts/StageManager.h"
#include "Scripts/WordControl.h"

void NameControl::Declare(Engine::FieldList& f)
{
    ScreenControl::Declare(f);
    f.Add("OldText", &NameControl::OldText);
    f.Add("EffectPrompt", &NameControl::EffectPrompt);
    f.Add("PromptText", &NameControl::PromptText);
    f.Add("NewInput", &NameControl::NewInput);
    f.Method("OnConfirmClick", &NameControl::OnConfirmClick);
    f.Method("OnCancelClick", &NameControl::OnCancelClick);
}

void NameControl::ShowData()
{
    _repute = Velmora::Conf::ConfManager::Instance().SchoolParam("NameRepute");
    EffectPrompt->SetText("名声下降" + std::to_string(_repute));
    OldText->SetText(StageManager::Instance->SchoolInfo().Name());
}

void NameControl::ShowPrompt(const char* msg)
{
    PromptText->SetText(msg);
    PromptText->gameObject()->SetActive(true);
}

void NameControl::OnConfirmClick()
{
    // One check at a time: both answers would rename and charge twice.
    if (_checking) return;
    const std::string name = SchoolNameRule::Trim(NewInput->text());
    const SchoolNameRule rule = SchoolNameRule::Check(name, &StageManager::Instance->SchoolInfo().Name());
    if (rule.message) {
        ShowPrompt(rule.message);
        if (rule.clear) NewInput->SetText("");
        return;
    }
    WordControl* words = WordControl::Instance;
    if (!words) {
        // Without the filter no name can be screened; refusing beats letting anything through.
        LogTool::Error("NameControl: no word filter in the scene");
        ShowPrompt("名称不可用！");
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

void NameControl::OnChecked(const std::string& name, WordErcode code, bool web)
{
    switch (code) {
    case WordErcode::Success:
        Rename(name, web);
        break;
    case WordErcode::ShieldWord:
        ShowPrompt("名称不可用！");
        NewInput->SetText("");
        break;
    case WordErcode::TimeWrong:
        ShowPrompt("手机时间异常，请调整为正确北京时间！");
        break;
    }
}

void NameControl::Rename(const std::string& name, bool checked)
{
    if (!Velmora::Command::RenameSchool(name, _repute, checked).Apply(StageManager::Instance->SchoolInfo())) {
        ShowPrompt("名字没有变化！");
        return;
    }
    OnCloseClick();
}
