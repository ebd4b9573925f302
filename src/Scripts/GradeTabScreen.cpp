/*
 * Puts a row of grade tabs above a list screen. ShowData has GradeTabs build the tabs under the
 * first child of UpPanel, each wired to OnButtonClick, and then opens the first as if it had been
 * clicked. OnButtonClick tints the chosen tab and calls ListGrade, whose false result brings up
 * PromptPanel.
 */
#include "Scripts/GradeTabScreen.h"

#include "Engine/ComponentType.h"
#include "Engine/GameObject.h"
#include "Scripts/GradeTabs.h"
#include "Scripts/ListControl.h"

void GradeTabScreen::Declare(Engine::FieldList& f)
{
    ListScreen::Declare(f);
    f.Add("ChoseColor", &GradeTabScreen::ChoseColor);
    f.Add("PromptPanel", &GradeTabScreen::PromptPanel);
    f.Add("MsgPanel", &GradeTabScreen::MsgPanel);
    f.Add("UpPanel", &GradeTabScreen::UpPanel);
}

void GradeTabScreen::ShowData()
{
    MsgPanel->SetActive(false);
    UpPanel->SetActive(true);
    const GradeTabs::Choice first = GradeTabs::Build(
        UpPanel->GetChild(0), [this](std::int32_t grade, Engine::GameObject* tab) { OnButtonClick(grade, tab); });
    const bool none = first.tab == nullptr;
    // MsgPanel appears only when there is no tab at all, and the list is then hidden as well.
    MsgPanel->SetActive(none);
    PromptPanel->SetActive(none);
    ListControl->gameObject()->SetActive(!none);
    if (!none) OnButtonClick(first.grade, first.tab);
}

void GradeTabScreen::OnButtonClick(std::int32_t grade, Engine::GameObject* tab)
{
    GradeTabs::Tint(UpPanel->GetChild(0), tab, ChoseColor);
    PromptPanel->SetActive(!ListGrade(grade));
}
