/*
 * Renames the school at the price of repute. A confirmed name goes to the shared screening, which
 * answers through the hooks with a refusal, a request to empty the field, or acceptance; only
 * acceptance reaches Rename, which applies the command and closes the dialog.
 */
#include "Scripts/NameControl.h"

#include "Engine/ComponentType.h"
#include "Engine/GameObject.h"
#include "Engine/InputField.h"
#include "Engine/Text.h"
#include "Scripts/Command/RenameSchool.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/StageManager.h"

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
    // Kept in a member so that the cost applied by Rename is the one the player was shown.
    _repute = Velmora::Conf::ConfManager::Instance().SchoolParam("NameRepute");
    EffectPrompt->SetText("名声下降" + std::to_string(_repute));
    OldText->SetText(StageManager::Instance->SchoolInfo().Name());
}

void NameControl::ShowPrompt(const char* msg)
{
    PromptText->SetText(msg);
    PromptText->gameObject()->SetActive(true);
}

NameScreening::Hooks NameControl::ScreeningHooks()
{
    // The hooks are built while the dialog is being constructed, so they capture only this and
    // read the text fields when called.
    return {[this](const std::string& message) { ShowPrompt(message.c_str()); }, [this] { NewInput->SetText(""); },
            [this](const std::string& name, bool web) { Rename(name, web); }};
}

void NameControl::OnConfirmClick()
{
    _screening.Screen(NewInput->text(), &StageManager::Instance->SchoolInfo().Name(), AliveToken());
}

void NameControl::Rename(const std::string& name, bool checked)
{
    // When the command declines, the dialog stays open for another name.
    if (!Velmora::Command::RenameSchool(name, _repute, checked).Apply(StageManager::Instance->SchoolInfo())) {
        ShowPrompt("名字没有变化！");
        return;
    }
    OnCloseClick();
}
