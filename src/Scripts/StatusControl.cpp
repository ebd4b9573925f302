/*
 * Shows the school's figures and opens the dialogs that belong to them. InitData reads everything
 * afresh from the running school, both when the sheet is shown and as the callback given to the
 * renaming, publicity and loan screens. The sheet keeps no copy of the figures, so one call is
 * enough to bring it up to date.
 */
#include "Scripts/StatusControl.h"

#include <string>

#include "Engine/ComponentType.h"
#include "Engine/Text.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/LoanControl.h"
#include "Scripts/NameControl.h"
#include "Scripts/PointControl.h"
#include "Scripts/PrestigeControl.h"
#include "Scripts/PromptControl.h"
#include "Scripts/SpreadControl.h"
#include "Scripts/StageManager.h"

void StatusControl::Declare(Engine::FieldList& f)
{
    // Adds the base screen's own entries to the same list, ahead of the ones declared here.
    ScreenControl::Declare(f);
    f.Add("NameText", &StatusControl::NameText);
    f.Add("PrestigeText", &StatusControl::PrestigeText);
    f.Add("ScoreText", &StatusControl::ScoreText);
    f.Add("ReputeText", &StatusControl::ReputeText);
    f.Add("LoanText", &StatusControl::LoanText);
    f.Add("SfeelText", &StatusControl::SfeelText);
    f.Add("TfeelText", &StatusControl::TfeelText);
    f.Add("OfeelText", &StatusControl::OfeelText);
    f.Add("PromptControl", &StatusControl::PromptControl);
    f.Add("NameControl", &StatusControl::NameControl);
    f.Add("PrestigeControl", &StatusControl::PrestigeControl);
    f.Add("PointControl", &StatusControl::PointControl);
    f.Add("SpreadControl", &StatusControl::SpreadControl);
    f.Add("LoanControl", &StatusControl::LoanControl);
    f.Method("OnNameClick", &StatusControl::OnNameClick);
    f.Method("OnSpreadClick", &StatusControl::OnSpreadClick);
    f.Method("OnLoanClick", &StatusControl::OnLoanClick);
    f.Method("OnPrestigeClick", &StatusControl::OnPrestigeClick);
    f.Method("OnScoreClick", &StatusControl::OnScoreClick);
}

void StatusControl::InitData()
{
    // Needs a live stage and all eight texts bound, because none of them is checked before use.
    const Velmora::Data::SchoolInfo& school = StageManager::Instance->SchoolInfo();
    NameText->SetText(school.Name());
    PrestigeText->SetText(std::to_string(school.Prestige()));
    ScoreText->SetText(std::to_string(school.CalcScore()));
    ReputeText->SetText(std::to_string(school.Repute()));
    LoanText->SetText(std::to_string(school.RestLoan()));
    SfeelText->SetText(std::to_string(school.StudentFeel()));
    TfeelText->SetText(std::to_string(school.TeacherFeel()));
    OfeelText->SetText(std::to_string(school.OrganiseFeel()));
}

void StatusControl::OnNameClick()
{
    NameControl->Show([this] { InitData(); });
}

void StatusControl::OnSpreadClick()
{
    // Publicity trades money for repute, so the repute shown here is out of date until InitData
    // runs again.
    SpreadControl->Show([this] { InitData(); });
}

void StatusControl::OnLoanClick()
{
    // A remaining loan of 0 opens the loan screen; one of 500 leads to the notice below instead.
    if (StageManager::Instance->SchoolInfo().RestLoan() <= 0) {
        LoanControl->Show([this] { InitData(); });
        return;
    }
    // The configuration must hold a LoanLimit row, since the pointer from Get is dereferenced at
    // once.
    const auto& row = *Velmora::Conf::ConfManager::Instance().PromptInfos.Get("LoanLimit");
    PromptControl->ShowNotice(row, row.content);
}

// No callback is passed, so the sheet's figures are not read again after this screen.
void StatusControl::OnPrestigeClick() { PrestigeControl->Show(nullptr); }

void StatusControl::OnScoreClick() { PointControl->Show(nullptr); }
