/*
 * Lists the hardware kinds with their counts and places, and runs two dialogs: one builds items of
 * a kind, the other buys land. Opening a dialog fills its dropdown together with a parallel list,
 * _levels or _areas, and the dropdown's position is later used as the index into that list.
 * Confirming hands an order to BuildHardware or BuyLand, whose verdict either closes the dialog
 * and refreshes the figures or leaves it open with a message. Everything reads and changes the
 * school of the current stage.
 */
#include "Scripts/HbuildControl.h"

#include "Engine/Button.h"
#include "Engine/ComponentType.h"
#include "Engine/Dropdown.h"
#include "Engine/GameObject.h"
#include "Engine/InputField.h"
#include "Engine/Text.h"
#include "Scripts/Base/CommonTool.h"
#include "Scripts/Base/TableValue.h"
#include "Scripts/BudgetControl.h"
#include "Scripts/Command/BuildHardware.h"
#include "Scripts/Command/BuyLand.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/HardwareInfo.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/ListControl.h"
#include "Scripts/StageManager.h"

using Velmora::Base::CommonTool;
using Velmora::Command::BuildHardware;
using Velmora::Command::BuyLand;
using Velmora::Command::Verdict;
using Velmora::Conf::ConfManager;
using Velmora::Conf::HardwareKind;
namespace Refusal = Velmora::Command::Refusal;

namespace {

// The stage is not checked, so the screen may be shown and its orders confirmed only while one
// exists.
Velmora::Data::SchoolInfo& School() { return StageManager::Instance->SchoolInfo(); }

// Fills a dropdown with the texts, the first chosen.
void Fill(Engine::Dropdown& drop, const std::vector<std::string>& options)
{
    drop.ClearOptions();
    drop.AddOptions(options);
    // No change event is raised, so the cost listeners set up in Awake stay silent. Whoever calls
    // Fill has to write the cost of the first entry itself.
    drop.SetValueWithoutNotify(0);
    drop.RefreshShownValue();
}

} // namespace

void HbuildControl::Declare(Engine::FieldList& f)
{
    ListScreen::Declare(f);
    f.Add("BudgetControl", &HbuildControl::BudgetControl);
    f.Add("RestAreaText", &HbuildControl::RestAreaText);
    f.Add("ExpendPanel", &HbuildControl::ExpendPanel);
    f.Add("CreatePanel", &HbuildControl::CreatePanel);
    f.Add("ELevelDrop", &HbuildControl::ELevelDrop);
    f.Add("ECostText", &HbuildControl::ECostText);
    f.Add("EPromptText", &HbuildControl::EPromptText);
    f.Add("CLevelDrop", &HbuildControl::CLevelDrop);
    f.Add("CCostText", &HbuildControl::CCostText);
    f.Add("CPromptText", &HbuildControl::CPromptText);
    f.Add("CTitleText", &HbuildControl::CTitleText);
    f.Add("CAreaText", &HbuildControl::CAreaText);
    f.Add("CCountInput", &HbuildControl::CCountInput);
    f.Add("EConfirmButton", &HbuildControl::EConfirmButton);
    f.Add("ECancelButton", &HbuildControl::ECancelButton);
    f.Add("CConfirmButton", &HbuildControl::CConfirmButton);
    f.Add("CCancelButton", &HbuildControl::CCancelButton);
    f.Method("OnExpandClick", &HbuildControl::OnExpandClick);
    f.Method("OnBudgetClick", &HbuildControl::OnBudgetClick);
}

void HbuildControl::Awake()
{
    ListScreen::Awake();
    ExpendPanel->SetActive(false);
    CreatePanel->SetActive(false);
    // Added once and kept for all later dialogs: the listener looks into _levels at the time of
    // the change, so it follows whatever kind was opened last. The range test covers a value with
    // no entry in the list.
    CLevelDrop->onValueChanged.AddListener([this](std::int32_t value) {
        if (value >= 0 && static_cast<std::size_t>(value) < _levels.size())
            CCostText->SetText(CommonTool::ValueToCStr(_levels[static_cast<std::size_t>(value)]->build_cost));
    });
    ELevelDrop->onValueChanged.AddListener([this](std::int32_t value) {
        if (value >= 0 && static_cast<std::size_t>(value) < _areas.size())
            ECostText->SetText(CommonTool::ValueToCStr(_areas[static_cast<std::size_t>(value)].second));
    });
}

void HbuildControl::ShowRestArea() { RestAreaText->SetText(std::to_string(BuildHardware::RestArea(School()))); }

void HbuildControl::ShowData()
{
    ShowRestArea();
    // One ShowItem call adds the rows of all the kinds, with index and height carried along by
    // reference.
    ListControl->LoadData([this](std::int32_t& index, float& height) { ShowItem(index, height); });
}

void HbuildControl::ShowItem(std::int32_t& index, float& height)
{
    for (const auto& [kind_id, kind] : ConfManager::Instance().HardwareKinds) {
        Engine::GameObject* row = Row(index, "Prefab/HbuildItem");
        const std::int32_t count = School().HardwareInfo().GetHardHareCount(kind_id, true);
        SetCell(row, 0, kind->name);
        SetCell(row, 1, std::to_string(count));
        // The places the model counts: an item at a level the tables lack gives none.
        SetCell(row, 2,
                kind->capacity < 0 ? std::string("不限") : std::to_string(School().HardwareInfo().CapacityOf(*kind)));
        Engine::Button& button = ListRows::ButtonOf(row->GetChild(3));
        // A row that was used before would keep its old listener, and one click would then open
        // the dialog more than once.
        button.onClick.RemoveAllListeners();
        button.onClick.AddListener([this, id = kind_id] { OnBuildClick(id); });
        ShowRow(row, index, height);
    }
}

void HbuildControl::OnBuildClick(std::int32_t kind) { ShowBuildData(*ConfManager::Instance().HardwareKinds.Get(kind)); }

void HbuildControl::ShowBuildData(const HardwareKind& conf)
{
    CTitleText->SetText("建造" + conf.name);
    CAreaText->SetText(std::to_string(conf.area));
    CCountInput->SetText("1");
    _levels.clear();
    std::vector<std::string> names;
    // Both lists grow in the same loop, so position 1 in the dropdown is _levels[1]. Skipping a
    // level in only one of them would build at the wrong level and price.
    for (const auto& [level_id, level] : conf.HardwareLevels) {
        _levels.push_back(level);
        names.push_back(level->name);
    }
    Fill(*CLevelDrop, names);
    CCostText->SetText(_levels.empty() ? std::string() : CommonTool::ValueToCStr(_levels.front()->build_cost));
    CCancelButton->onClick.RemoveAllListeners();
    CCancelButton->onClick.AddListener([this] { OnCCancelClick(); });
    CConfirmButton->onClick.RemoveAllListeners();
    // conf is captured by reference and read at the confirming click, so it must be a row that
    // lives on after this call, not a local copy.
    CConfirmButton->onClick.AddListener([this, &conf] { OnBuildConfirm(conf); });
    CreatePanel->SetActive(true);
}

void HbuildControl::OnBuildConfirm(const HardwareKind& conf)
{
    // A negative value turns into a huge unsigned number, so the single comparison below refuses
    // -1 as well as a position past the end.
    const auto choice = static_cast<std::size_t>(CLevelDrop->value());
    if (choice >= _levels.size()) {
        ShowCPrompt("数据错误！");
        return;
    }
    // Text that cannot be read as a number becomes a count of 0; judging the count is left to
    // Apply.
    const std::optional<std::int32_t> count = Velmora::Base::ParseInt32(CCountInput->text());
    BuildHardware order(conf.kind, _levels[choice]->level, count.value_or(0));
    const Verdict verdict = order.Apply(School());
    if (!verdict) {
        // Only a wrong count resets the input to 1. After the other refusals the player's number
        // stays, and in each case the dialog remains open for another try.
        if (verdict.refusal == Refusal::CountError) CCountInput->SetText("1");
        ShowCPrompt(verdict.refusal == Refusal::CountError  ? "建造数量错误！"
                    : verdict.refusal == Refusal::AreaLess  ? "学校面积不够！"
                    : verdict.refusal == Refusal::MoneyLess ? "建造费用不足！"
                                                            : "数据错误！");
        return;
    }
    CreatePanel->SetActive(false);
    // Building changes the count, the places and the free area, so the whole list is loaded again.
    ShowData();
}

void HbuildControl::OnCCancelClick() { CreatePanel->SetActive(false); }

void HbuildControl::OnExpandClick() { ShowExpandData(); }

void HbuildControl::ShowExpandData()
{
    _areas.clear();
    std::vector<std::string> options;
    // Filled in step with the options: entry i of _areas holds the area shown at position i and
    // its price.
    for (const auto& [area, price] : ConfManager::Instance().SchoolAreas) {
        _areas.emplace_back(area, price);
        options.push_back(std::to_string(area));
    }
    Fill(*ELevelDrop, options);
    ECostText->SetText(_areas.empty() ? std::string() : CommonTool::ValueToCStr(_areas.front().second));
    ECancelButton->onClick.RemoveAllListeners();
    ECancelButton->onClick.AddListener([this] { OnECancelClick(); });
    EConfirmButton->onClick.RemoveAllListeners();
    EConfirmButton->onClick.AddListener([this] { OnExpandConfirm(); });
    ExpendPanel->SetActive(true);
}

void HbuildControl::OnExpandConfirm()
{
    const auto choice = static_cast<std::size_t>(ELevelDrop->value());
    // A position without an entry never becomes an order; it is answered with DataError, as a
    // refused purchase would be.
    const Verdict verdict =
        choice < _areas.size() ? BuyLand(_areas[choice].first).Apply(School()) : Verdict::Refuse(Refusal::DataError);
    if (!verdict) {
        ShowEPrompt(verdict.refusal == Refusal::MoneyLess ? "扩建费用不足！" : "数据错误！");
        return;
    }
    ExpendPanel->SetActive(false);
    // Buying land changes none of the figures in the rows, so the free area alone is written
    // again.
    ShowRestArea();
}

void HbuildControl::OnECancelClick() { ExpendPanel->SetActive(false); }

// Nothing on this screen is hidden for the budget, so there is nothing to restore when it closes.
void HbuildControl::OnBudgetClick() { BudgetControl->Show(nullptr); }

void HbuildControl::ShowCPrompt(const std::string& msg)
{
    CPromptText->SetText(msg);
    CPromptText->gameObject()->SetActive(true);
}

void HbuildControl::ShowEPrompt(const std::string& msg)
{
    EPromptText->SetText(msg);
    EPromptText->gameObject()->SetActive(true);
}
