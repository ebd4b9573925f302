/*
 * Shows one of three panels at a time and hands the entered name to NameScreening, which answers
 * through three hooks: show a notice, clear the input, or join the game under the suffixed name.
 * Each enabling returns to the first panel with an empty input.
 */
#include "Scripts/CreateManager.h"

#include <string_view>

#include "Engine/ComponentType.h"
#include "Engine/GameObject.h"
#include "Engine/InputField.h"
#include "Engine/Text.h"
#include "Scripts/StageEntry.h"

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
    // Hidden only here: a notice stays until the next one replaces it.
    if (PromptText) PromptText->gameObject()->SetActive(false);
}

// The panel is shown afresh for every creation, so each showing starts at the first step.
void CreateManager::OnEnable() { Restart(); }

void CreateManager::OnDestroy()
{
    // If another dialog has woken since, Instance already points to it and must not be cleared by
    // the older one.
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

NameScreening::Hooks CreateManager::ScreeningHooks()
{
    // This runs while _screening is being constructed, when the UI fields are still null. The
    // lambdas therefore capture only this and read the fields when they are called.
    return {[this](const std::string& message) { Notice(message); },
            [this] {
                if (NameInput) NameInput->SetText("");
            },
            [](const std::string& name, bool web) { StageEntry::Join(name + Suffix, web); }};
}

void CreateManager::OnDoClick()
{
    // The hooks hold a bare this and the word check may answer later, so the dialog's AliveToken
    // goes along with the request.
    if (NameInput) _screening.Screen(NameInput->text(), nullptr, AliveToken());
}
