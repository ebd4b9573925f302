/*
 * Turns a tuition and an advertising spend into an expected intake, bounds the planned intake by
 * it and by the free room, and starts the campaign with the result. ShowData fills both dropdowns
 * and then calls OnValueChanged, which also runs on each later choice and refreshes the bounds,
 * the texts and the proposed plan. OnConfirmClick checks the typed plan against the maximum stored
 * there, so that calculation has to come first. The rows kept beside the dropdowns translate a
 * chosen position back into an amount.
 */
#include "Scripts/EnrollControl.h"

#include <algorithm>
#include <string>

#include "Engine/ComponentType.h"
#include "Engine/Dropdown.h"
#include "Engine/GameObject.h"
#include "Engine/InputField.h"
#include "Engine/Text.h"
#include "Scripts/Base/SafeMath.h"
#include "Scripts/Base/TableValue.h"
#include "Scripts/Command/StartEnrol.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/EnrollInfo.h"
#include "Scripts/Data/HardwareInfo.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/StudentInfo.h"
#include "Scripts/EhelpControl.h"
#include "Scripts/HstateControl.h"
#include "Scripts/StageManager.h"

using Velmora::Conf::ConfManager;

namespace {

Velmora::Data::SchoolInfo& School() { return StageManager::Instance->SchoolInfo(); }

// One option per row of the school level, in table order, the first chosen.
template <typename Row, typename Field>
void Fill(Engine::Dropdown& drop, Velmora::Conf::RecordList<Row>& rows,
          const Velmora::Conf::ConfMap<int, Velmora::Conf::RecordList<Row>>& table, Field field)
{
    drop.ClearOptions();
    const auto* level_rows = table.find(School().Level());
    // The rows are replaced together with the options, so position i in the dropdown is rows[i]. A
    // level missing from the table empties both.
    rows = level_rows ? *level_rows : Velmora::Conf::RecordList<Row>{};
    std::vector<std::string> options;
    for (const auto& row : rows) options.push_back(std::to_string((*row).*field));
    drop.AddOptions(options);
    // Setting the value silently keeps OnValueChanged from running while the other dropdown may
    // still hold the rows of an earlier level.
    drop.SetValueWithoutNotify(0);
    drop.RefreshShownValue();
}

template <typename Row>
const Row* Chosen(const Engine::Dropdown& drop, const Velmora::Conf::RecordList<Row>& rows)
{
    // A negative value becomes a huge unsigned number here, so the one bounds check below covers
    // it as well as an empty list.
    const auto i = static_cast<std::size_t>(drop.value());
    return i < rows.size() ? rows[i].get() : nullptr;
}

} // namespace

void EnrollControl::Declare(Engine::FieldList& f)
{
    f.Add("PromptText", &EnrollControl::PromptText);
    f.Add("ExpectText", &EnrollControl::ExpectText);
    f.Add("ActualText", &EnrollControl::ActualText);
    f.Add("ActualPrompt", &EnrollControl::ActualPrompt);
    f.Add("PlanPrompt", &EnrollControl::PlanPrompt);
    f.Add("PlanInput", &EnrollControl::PlanInput);
    f.Add("ChargeDrop", &EnrollControl::ChargeDrop);
    f.Add("CostDrop", &EnrollControl::CostDrop);
    f.Add("HstateControl", &EnrollControl::HstateControl);
    f.Add("EhelpControl", &EnrollControl::EhelpControl);
    f.Method("OnConfirmClick", &EnrollControl::OnConfirmClick);
    f.Method("OnHelpClick", &EnrollControl::OnHelpClick);
    f.Method("OnStateClick", &EnrollControl::OnStateClick);
}

void EnrollControl::Awake()
{
    ScreenControl::Awake();
    PromptText->gameObject()->SetActive(false);
    // The listeners are added here and not in ShowData, where each refill would add another pair.
    // Both lead to the same handler, which ignores the value passed and reads the two dropdowns
    // itself.
    ChargeDrop->onValueChanged.AddListener([this](std::int32_t value) { OnValueChanged(value); });
    CostDrop->onValueChanged.AddListener([this](std::int32_t value) { OnValueChanged(value); });
}

void EnrollControl::ShowData()
{
    InitChargeDrop();
    InitCostDrop();
    // Needs both dropdowns filled, since the expected intake depends on the tuition and the spend
    // together.
    OnValueChanged(0);
}

void EnrollControl::InitChargeDrop()
{
    Fill(*ChargeDrop, _charges, ConfManager::Instance().EnrollCharges, &Velmora::Conf::EnrollCharge::charge);
}

void EnrollControl::InitCostDrop()
{
    Fill(*CostDrop, _spends, ConfManager::Instance().EnrollSpends, &Velmora::Conf::EnrollSpend::spend);
}

std::int32_t EnrollControl::Charge() const
{
    const auto* row = Chosen(*ChargeDrop, _charges);
    return row ? row->charge : 0;
}

std::int32_t EnrollControl::Spend() const
{
    const auto* row = Chosen(*CostDrop, _spends);
    return row ? row->spend : 0;
}

void EnrollControl::OnValueChanged(std::int32_t)
{
    const ConfManager& conf = ConfManager::Instance();
    Velmora::Data::SchoolInfo& school = School();
    _expect = conf.CalcEnrollCount(school.Level(), Charge(), Spend(), school.Repute());
    // Negative when there are more students than places; only the text shown to the player is
    // raised to 0.
    const std::int32_t room =
        Velmora::Base::WrapSub(school.HardwareInfo().StudentCapacity(), school.StudentInfo().TotalCount1());
    const std::int32_t least = conf.SchoolParam("EnrollMin");
    // The maximum never drops below the minimum, so at least one plan is accepted. With a minimum
    // of 50 and 120 expected, a room of 80 gives 80, while a room of 20 gives 50.
    _most = std::max(least, std::min(_expect, room));
    ExpectText->SetText(std::to_string(_expect));
    ActualText->SetText(std::to_string(_most));
    ActualPrompt->SetText("建筑还能容纳" + std::to_string(std::max(room, 0)));
    PlanPrompt->SetText("最小" + std::to_string(least) + "最大" + std::to_string(_most));
    // Any change of tuition or spend replaces a plan the player has already typed with the new
    // maximum.
    PlanInput->SetText(std::to_string(_most));
}

// An empty plan, one out of bounds and a refused payment each leave a message and keep the dialog
// open. The ratio passed to the command can exceed 1, because the minimum may lie above the
// expected intake: a plan of 50 with 40 expected gives 1.25.
void EnrollControl::OnConfirmClick()
{
    if (PlanInput->text().empty()) {
        SetPrompt("请先输入计划招收人数！");
        return;
    }
    // A text that is no whole number counts as out of bounds, like one beyond them.
    const std::optional<std::int32_t> plan = Velmora::Base::ParseInt32(PlanInput->text());
    // Both bounds are inclusive: with a minimum of 50 and a maximum of 80, plans of 50 and 80
    // pass, and 49 and 81 are refused.
    if (!plan || *plan > _most || *plan < ConfManager::Instance().SchoolParam("EnrollMin")) {
        SetPrompt("计划招收人数不能超出限制哦！");
        return;
    }
    // The plan over the expected intake; an intake of 0 counts as a full plan.
    const float ratio = _expect > 0 ? static_cast<float>(*plan) / static_cast<float>(_expect) : 1.0f;
    // The plan is refused only by the money rule for its spend (a negative spend included).
    if (!Velmora::Command::StartEnrol(Spend(), Charge(), *plan, ratio).Apply(School())) {
        SetPrompt(ConfManager::Instance().PromptKey(Velmora::Command::Refusal::MoneyLess));
        return;
    }
    OnCloseClick();
}

void EnrollControl::OnHelpClick() { EhelpControl->Show(Charge(), nullptr); }

void EnrollControl::OnStateClick() { HstateControl->Show(nullptr); }

void EnrollControl::SetPrompt(const std::string& message)
{
    PromptText->SetText(message);
    PromptText->gameObject()->SetActive(true);
}
