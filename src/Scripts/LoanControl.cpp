#include "Scripts/LoanControl.h"

#include <string>

#include "Engine/ComponentType.h"
#include "Engine/Dropdown.h"
#include "Engine/GameObject.h"
#include "Engine/Text.h"
#include "Scripts/Base/SafeMath.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/StageManager.h"

using Velmora::Base::WrapAdd;
using Velmora::Base::WrapDiv;
using Velmora::Base::WrapMul;
using Velmora::Base::WrapSub;

namespace {

Velmora::Data::SchoolInfo& School() { return StageManager::Instance->SchoolInfo(); }

const Velmora::Conf::SchoolLevel& LevelRow()
{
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
    YearDrop->onValueChanged.AddListener([this](std::int32_t value) { OnValueChanged(value); });
}

LoanControl::Terms LoanControl::Figures(const Velmora::Conf::SchoolLoan& term, std::int32_t amount)
{
    const std::int32_t interest = Velmora::Base::ToInt32(static_cast<float>(amount) * term.rate / 100.0f);
    Terms terms;
    terms.debt = WrapAdd(amount, interest);
    terms.instalment = WrapAdd(WrapDiv(WrapSub(terms.debt, 1), WrapMul(12, term.year)), 1);
    return terms;
}

void LoanControl::ShowData()
{
    InitYearDrop();
    OnValueChanged(0);
}

void LoanControl::InitYearDrop()
{
    const auto& loans = Velmora::Conf::ConfManager::Instance().SchoolLoans;
    _loans.assign(loans.begin(), loans.end());
    std::vector<std::string> options;
    for (const auto& loan : _loans) options.push_back(std::to_string(loan->year));
    YearDrop->ClearOptions();
    YearDrop->AddOptions(options);
    YearDrop->SetValueWithoutNotify(0);
    YearDrop->RefreshShownValue();
}

void LoanControl::OnValueChanged(std::int32_t value)
{
    if (value < 0 || static_cast<std::size_t>(value) >= _loans.size()) return;
    const auto& level = LevelRow();
    RepayText->SetText(std::to_string(Figures(*_loans[static_cast<std::size_t>(value)], level.loan_money).instalment));
    LoanText->SetText(std::to_string(level.loan_money));
    EffectPrompt->SetText("名声下降" + std::to_string(level.loan_repute));
}

void LoanControl::OnConfirmClick()
{
    Velmora::Data::SchoolInfo& school = School();
    if (!school.CanLoan()) {
        ShowPrompt(RunningLoan);
        return;
    }
    const auto choice = static_cast<std::size_t>(YearDrop->value());
    if (choice >= _loans.size()) {
        ShowPrompt(NoTerm);
        return;
    }
    const auto& level = LevelRow();
    const Terms terms = Figures(*_loans[choice], level.loan_money);
    school.LoanStart(terms.debt, terms.instalment);
    school.DecreaseRepute(level.loan_repute);
    school.IncreaseMoney(level.loan_money);
    OnCloseClick();
}

void LoanControl::ShowPrompt(const char* msg)
{
    PromptText->SetText(msg);
    PromptText->gameObject()->SetActive(true);
}
