/*
 * Offers a loan whose amount follows from the school level and whose term the player picks.
 * ShowData rebuilds the term options and shows the figures of the first one; a later choice
 * reaches OnValueChanged through the listener added in Awake. Confirming builds a TakeLoan command
 * from the chosen row, and its verdict either closes the dialog or shows a prompt.
 */
#include "Scripts/LoanControl.h"

#include <string>

#include "Engine/ComponentType.h"
#include "Engine/Dropdown.h"
#include "Engine/GameObject.h"
#include "Engine/Text.h"
#include "Scripts/Command/TakeLoan.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/StageManager.h"

using Velmora::Command::LoanTerms;
using Velmora::Command::TakeLoan;

namespace {

Velmora::Data::SchoolInfo& School() { return StageManager::Instance->SchoolInfo(); }

const Velmora::Conf::SchoolLevel& LevelRow()
{
    // The lookup is dereferenced unchecked, so the SchoolLevels table must hold a row for the
    // school's current level.
    return *Velmora::Conf::ConfManager::Instance().SchoolLevels.Get(School().Level());
}

} // namespace

void LoanControl::Declare(Engine::FieldList& f)
{
    ScreenControl::Declare(f);
    f.Add("RepayText", &LoanControl::RepayText);
    f.Add("LoanText", &LoanControl::LoanText);
    f.Add("EffectPrompt", &LoanControl::EffectPrompt);
    f.Add("PromptText", &LoanControl::PromptText);
    f.Add("YearDrop", &LoanControl::YearDrop);
    f.Method("OnConfirmClick", &LoanControl::OnConfirmClick);
    f.Method("OnCancelClick", &LoanControl::OnCancelClick);
}

void LoanControl::Awake()
{
    ScreenControl::Awake();
    // Added in Awake rather than in ShowData, so that filling the dialog again does not stack up
    // listeners.
    YearDrop->onValueChanged.AddListener([this](std::int32_t value) { OnValueChanged(value); });
}

void LoanControl::ShowData()
{
    InitYearDrop();
    OnValueChanged(0);
}

void LoanControl::InitYearDrop()
{
    const auto& loans = Velmora::Conf::ConfManager::Instance().SchoolLoans;
    // Copied in the same order as the options below, which lets the dropdown's value serve
    // directly as an index into _loans.
    _loans.assign(loans.begin(), loans.end());
    std::vector<std::string> options;
    for (const auto& loan : _loans) options.push_back(std::to_string(loan->year));
    YearDrop->ClearOptions();
    YearDrop->AddOptions(options);
    // Set silently, since ShowData calls OnValueChanged(0) itself right after this.
    YearDrop->SetValueWithoutNotify(0);
    YearDrop->RefreshShownValue();
}

void LoanControl::OnValueChanged(std::int32_t value)
{
    // An empty loan table ends here even for value 0, leaving the texts as they were.
    if (value < 0 || static_cast<std::size_t>(value) >= _loans.size()) return;
    const auto& level = LevelRow();
    RepayText->SetText(
        std::to_string(LoanTerms::Of(*_loans[static_cast<std::size_t>(value)], level.loan_money).instalment));
    LoanText->SetText(std::to_string(level.loan_money));
    EffectPrompt->SetText("名声下降" + std::to_string(level.loan_repute));
}

void LoanControl::OnConfirmClick()
{
    // A negative value turns into a huge unsigned number, so it fails the bound check like any
    // other bad choice and the command receives a null term.
    const auto choice = static_cast<std::size_t>(YearDrop->value());
    TakeLoan loan(choice < _loans.size() ? _loans[choice].get() : nullptr);
    const Velmora::Command::Verdict verdict = loan.Apply(School());
    if (verdict) OnCloseClick();
    else ShowPrompt(verdict.refusal == Velmora::Command::Refusal::LoanRunning ? RunningLoan : NoTerm);
}

void LoanControl::ShowPrompt(const char* msg)
{
    PromptText->SetText(msg);
    PromptText->gameObject()->SetActive(true);
}
