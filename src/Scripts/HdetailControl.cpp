#include "Scripts/HdetailControl.h"

#include <optional>

#include "Engine/Button.h"
#include "Engine/ComponentType.h"
#include "Engine/Dropdown.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/InputField.h"
#include "Engine/Text.h"
#include "Scripts/Base/CommonTool.h"
#include "Scripts/Base/TableValue.h"
#include "Scripts/Base/TextFormat.h"
#include "Scripts/BudgetControl.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/HardwareInfo.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/HstateControl.h"
#include "Scripts/ListControl.h"
#include "Scripts/ListScreen.h"
#include "Scripts/PromptControl.h"
#include "Scripts/StageManager.h"

using Velmora::Base::CommonTool;
using Velmora::Base::Format;
using Velmora::Conf::ConfManager;
using Velmora::Conf::HardwareKind;
using Velmora::Conf::HardwareLevel;
using Velmora::Data::HardwareData;
using Velmora::Data::HardwareState;

namespace {

Velmora::Data::SchoolInfo& School() { return StageManager::Instance->SchoolInfo(); }
Velmora::Data::HardwareInfo& Hardware() { return School().HardwareInfo(); }
const ConfManager& Conf() { return ConfManager::Instance(); }
const Velmora::Conf::PromptInfo& Prompt(const char* key) { return *Conf().PromptInfos.Get(key); }
const HardwareKind* KindRow(std::int32_t kind)
{
    const auto* row = Conf().HardwareKinds.find(kind);
    return row ? row->get() : nullptr;
}

Engine::Button* ButtonAt(Engine::GameObject* row, int child) { return &ListRows::ButtonOf(row->GetChild(child)); }

// Shows or hides a row button and binds its action, dropping any earlier item's.
void Bind(Engine::Button* button, bool shown, std::function<void()> action)
{
    button->gameObject()->SetActive(shown);
    button->onClick.RemoveAllListeners();
    button->interactable = true;
    if (action) button->onClick.AddListener(std::move(action));
}

void Fill(Engine::Dropdown& drop, const std::vector<std::string>& options)
{
    drop.ClearOptions();
    drop.AddOptions(options);
    drop.SetValueWithoutNotify(0);
    drop.RefreshShownValue();
}

std::string StatusText(const HardwareData& data)
{
    switch (data.State()) {
    case HardwareState::Build: return Format("建造中，剩余{0}天", {data.Days()});
    case HardwareState::Upgrade: return Format("升级中，剩余{0}天", {data.Days()});
    default: return Format("翻新中，剩余{0}天", {data.Days()});
    }
}

// The list order of an item's row: aged first, then upgradable, then top-level, then the busy ones.
int Group(const HardwareData& data)
{
    switch (data.State()) {
    case HardwareState::Aging: return 0;
    case HardwareState::Normal: return data.CanUpgrade() ? 1 : 2;
    default: return 3;
    }
}

} // namespace

void HdetailControl::Declare(Engine::FieldList& f)
{
    ScreenControl::Declare(f);
    f.Add("ChoseColor", &HdetailControl::ChoseColor);
    f.Add("AgingText", &HdetailControl::AgingText);
    f.Add("RenewButton", &HdetailControl::RenewButton);
    f.Add("LeftList", &HdetailControl::LeftList);
    f.Add("RightList", &HdetailControl::RightList);
    f.Add("PromptControl", &HdetailControl::PromptControl);
    f.Add("HstateControl", &HdetailControl::HstateControl);
    f.Add("BudgetControl", &HdetailControl::BudgetControl);
    f.Add("UpgradePanel", &HdetailControl::UpgradePanel);
    f.Add("KindDrop", &HdetailControl::KindDrop);
    f.Add("LevelDrop", &HdetailControl::LevelDrop);
    f.Add("CountInput", &HdetailControl::CountInput);
    f.Add("CountText", &HdetailControl::CountText);
    f.Add("CostText", &HdetailControl::CostText);
    f.Add("PromptText", &HdetailControl::PromptText);
    f.Add("ConfirmButton", &HdetailControl::ConfirmButton);
    f.Add("CancelButton", &HdetailControl::CancelButton);
    f.Method("OnAllRenewClick", &HdetailControl::OnAllRenewClick);
    f.Method("OnBatchUpgradeClick", &HdetailControl::OnBatchUpgradeClick);
}

void HdetailControl::Awake()
{
    ScreenControl::Awake();
    UpgradePanel->SetActive(false);
    KindDrop->onValueChanged.AddListener([this](std::int32_t choice) { OnKindChange(choice); });
    LevelDrop->onValueChanged.AddListener([this](std::int32_t choice) { OnLevelChange(choice); });
}

void HdetailControl::ShowData()
{
    ShowUpData();
    ShowLeftData();
}

void HdetailControl::ShowUpData()
{
    const std::int32_t aging = Hardware().GetAgingCount();
    AgingText->SetText(std::to_string(aging));
    RenewButton->interactable = aging > 0;
}

// --- kinds and items ---

void HdetailControl::ShowLeftData()
{
    Engine::GameObject* first = nullptr;
    std::int32_t first_kind = 0;
    LeftList->LoadData([&](std::int32_t& index, float& height) {
        for (const auto& [kind_id, kind] : Conf().HardwareKinds) {
            Engine::GameObject* row = ListRows::Row(*LeftList, index, "Prefab/HdetailItem1");
            ListRows::SetCell(row, 0, kind->name);
            Engine::Button* button = &ListRows::ButtonOf(row);
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([this, row, id = kind_id] { OnKindClick(id, row); });
            if (!first) {
                first = row;
                first_kind = kind_id;
            }
            ListRows::ShowRow(row, index, height);
        }
    });
    if (first) OnKindClick(first_kind, first);
    else ShowRightData(0);
}

void HdetailControl::OnKindClick(std::int32_t kind, Engine::GameObject* form)
{
    Engine::GameObject* content = LeftList->gameObject();
    for (int i = 0; i < content->childCount(); ++i) {
        Engine::GameObject* row = content->GetChild(i);
        if (!row->activeSelf()) continue;
        if (auto* image = row->GetComponent<Engine::Image>()) image->color = row == form ? ChoseColor : Engine::Color::White();
    }
    ShowRightData(kind);
}

void HdetailControl::ShowRightData(std::int32_t kind)
{
    const auto& dict = Hardware().HardwareDict();
    const auto items = dict.find(kind);
    RightList->LoadData([&](std::int32_t& index, float& height) {
        if (items == dict.end()) return;
        for (int group = 0; group < 4; ++group)
            for (const auto& [ident, data] : items->second)
                if (Group(*data) == group) ShowRightItem(index, *data, height);
    });
}

void HdetailControl::ShowRightItem(std::int32_t& index, const HardwareData& data, float& height)
{
    Engine::GameObject* row = ListRows::Row(*RightList, index, "Prefab/HdetailItem2");
    FillRightItem(row, data);
    ListRows::ShowRow(row, index, height);
}

void HdetailControl::FillRightItem(Engine::GameObject* row, const HardwareData& data)
{
    const HardwareKind* kind = KindRow(data.Kind());
    const HardwareLevel* level = data.LevelRow();
    ListRows::SetCell(row, 0, (level ? level->name : std::string()) + (kind ? kind->name : std::string()));
    Engine::GameObject* status = row->GetChild(1);
    Engine::Button* destroy = ButtonAt(row, 2);
    Engine::Button* action = ButtonAt(row, 3);
    Engine::GameObject* label = action->gameObject()->GetChild(0);
    const std::int32_t kind_id = data.Kind();
    const std::int32_t ident = data.Ident();
    const HardwareState state = data.State();
    if (state != HardwareState::Normal && state != HardwareState::Aging) {
        ListRows::SetCell(row, 1, StatusText(data));
        status->SetActive(true);
        Bind(destroy, false, nullptr);
        Bind(action, false, nullptr);
        return;
    }
    status->SetActive(false);
    Bind(destroy, true, [this, row, kind_id, ident] { OnDestroyClick(row, kind_id, ident); });
    label->SetActive(true);
    if (state == HardwareState::Aging) {
        ListRows::SetCell(action->gameObject(), 0, "翻新");
        Bind(action, true, [this, row, kind_id, ident] { OnRenewClick(row, kind_id, ident); });
    } else if (data.CanUpgrade()) {
        ListRows::SetCell(action->gameObject(), 0, "升级");
        Bind(action, true, [this, row, kind_id, ident] { OnUpgradeClick(row, kind_id, ident); });
    } else {
        Bind(action, true, nullptr);
        action->interactable = false;
        label->SetActive(false);
    }
}

// --- one item ---

bool HdetailControl::Pay(std::int64_t cost)
{
    if (School().DecreaseMoney(cost)) return true;
    PromptControl->SetPrompt(Conf().PromptKey("MoneyLess"));
    return false;
}

void HdetailControl::OnUpgradeClick(Engine::GameObject* form, std::int32_t kind, std::int32_t ident)
{
    const HardwareData* item = Hardware().GetHardware(kind, ident);
    if (!item || item->State() != HardwareState::Normal) return;
    const HardwareLevel* level = item->LevelRow();
    // A level row implies its kind row.
    const HardwareLevel* next = level ? KindRow(kind)->GetLevel(item->Level() + 1) : nullptr;
    if (!next) return;
    const auto& row = Prompt("HardwareUp");
    PromptControl->ShowDetour(
        row, Format(row.content, {level->name, KindRow(kind)->name, CommonTool::ValueToCStr(level->upgrade_cost), next->keep_cost}),
        [this] { OnBudgetClick(); }, [this, form, kind, ident] { OnUpgradeConfirm(form, kind, ident); });
}

void HdetailControl::OnUpgradeConfirm(Engine::GameObject* form, std::int32_t kind, std::int32_t ident)
{
    const HardwareData* item = Hardware().GetHardware(kind, ident);
    // Checked again before paying: money is never taken for an order the stock refuses.
    if (!item || item->State() != HardwareState::Normal || !item->CanUpgrade() || !item->LevelRow()) {
        PromptControl->Hide();
        return;
    }
    if (!Pay(item->LevelRow()->upgrade_cost)) return;
    PromptControl->Hide();
    Hardware().UpgradeHardware(kind, ident);
    FillRightItem(form, *item);
}

void HdetailControl::OnRenewClick(Engine::GameObject* form, std::int32_t kind, std::int32_t ident)
{
    const HardwareData* item = Hardware().GetHardware(kind, ident);
    if (!item || item->State() != HardwareState::Aging || !item->LevelRow()) return;
    const HardwareLevel& level = *item->LevelRow();
    const auto& row = Prompt("HardwareRenew");
    PromptControl->ShowDetour(
        row, Format(row.content, {level.name, KindRow(kind)->name, CommonTool::ValueToCStr(level.renew_cost), level.keep_year}),
        [this] { OnBudgetClick(); }, [this, form, kind, ident] { OnRenewConfirm(form, kind, ident); });
}

void HdetailControl::OnRenewConfirm(Engine::GameObject* form, std::int32_t kind, std::int32_t ident)
{
    const HardwareData* item = Hardware().GetHardware(kind, ident);
    if (!item || item->State() != HardwareState::Aging || !item->LevelRow()) {
        PromptControl->Hide();
        return;
    }
    if (!Pay(item->LevelRow()->renew_cost)) return;
    PromptControl->Hide();
    Hardware().RenewHardware(kind, ident);
    ShowUpData();
    FillRightItem(form, *item);
}

void HdetailControl::OnDestroyClick(Engine::GameObject* form, std::int32_t kind, std::int32_t ident)
{
    const HardwareData* item = Hardware().GetHardware(kind, ident);
    if (!item || !item->LevelRow()) return;
    const HardwareKind& conf = *KindRow(kind);
    if (conf.must != 0 && Hardware().GetHardHareCount(kind, false) < 2) {
        const auto& row = Prompt("HardwareLess");
        PromptControl->ShowNotice(row, Format(row.content, {conf.name}));
        return;
    }
    const HardwareLevel& level = *item->LevelRow();
    const auto& row = Prompt("HardwareDestroy");
    PromptControl->ShowDetour(row, Format(row.content, {level.name, conf.name, CommonTool::ValueToCStr(level.destroy_add)}),
                              [this] { OnStateClick(); }, [this, form, kind, ident] { OnDestroyConfirm(form, kind, ident); });
}

void HdetailControl::OnDestroyConfirm(Engine::GameObject* form, std::int32_t kind, std::int32_t ident)
{
    PromptControl->Hide();
    const HardwareData* item = Hardware().GetHardware(kind, ident);
    if (!item || !item->LevelRow()) return;
    const std::int32_t refund = item->LevelRow()->destroy_add;
    if (!Hardware().DestroyHardware(kind, ident)) return;
    School().IncreaseMoney(refund);
    ShowUpData();
    form->SetActive(false);
}

// --- every aged item ---

void HdetailControl::OnAllRenewClick()
{
    std::int64_t money = 0;
    for (const auto& [kind, items] : Hardware().HardwareDict())
        for (const auto& [ident, item] : items)
            if (item->State() == HardwareState::Aging && item->LevelRow()) money += item->LevelRow()->renew_cost;
    const auto& row = Prompt("HardwareAllRenew");
    PromptControl->ShowDetour(row, Format(row.content, {CommonTool::ValueToCStr(money)}), [this] { OnBudgetClick(); },
                              [this, money] { OnAllRenewConfirm(money); });
}

void HdetailControl::OnAllRenewConfirm(std::int64_t money)
{
    if (!Pay(money)) return;
    PromptControl->Hide();
    std::vector<std::pair<std::int32_t, std::int32_t>> aging;
    for (const auto& [kind, items] : Hardware().HardwareDict())
        for (const auto& [ident, item] : items)
            if (item->State() == HardwareState::Aging) aging.emplace_back(kind, ident);
    for (const auto& [kind, ident] : aging) Hardware().RenewHardware(kind, ident);
    ShowUpData();
    ShowLeftData();
}

// --- batch upgrade ---

void HdetailControl::OnBatchUpgradeClick() { ShowUpgradeData(); }

void HdetailControl::ShowUpgradeData()
{
    _kinds.clear();
    std::vector<std::string> names;
    for (const auto& [kind_id, kind] : Conf().HardwareKinds) {
        _kinds.push_back(kind_id);
        names.push_back(kind->name);
    }
    Fill(*KindDrop, names);
    OnKindChange(0);
    CancelButton->onClick.RemoveAllListeners();
    CancelButton->onClick.AddListener([this] { OnCancelClick(); });
    ConfirmButton->onClick.RemoveAllListeners();
    ConfirmButton->onClick.AddListener([this] { OnBatchUpgradeConfirm(); });
    UpgradePanel->SetActive(true);
}

const HardwareKind* HdetailControl::ChosenKind() const
{
    const auto choice = static_cast<std::size_t>(KindDrop->value());
    return choice < _kinds.size() ? KindRow(_kinds[choice]) : nullptr;
}

const HardwareLevel* HdetailControl::ChosenLevel() const
{
    const HardwareKind* kind = ChosenKind();
    const auto choice = static_cast<std::size_t>(LevelDrop->value());
    return kind && choice < _levels.size() ? kind->GetLevel(_levels[choice]) : nullptr;
}

void HdetailControl::OnKindChange(std::int32_t)
{
    _levels.clear();
    std::vector<std::string> names;
    if (const HardwareKind* kind = ChosenKind())
        for (const auto& [level_id, level] : kind->HardwareLevels)
            if (level->next_level > 0 && Hardware().GetHardHareCount(kind->kind, level_id, HardwareState::Normal) > 0) {
                _levels.push_back(level_id);
                names.push_back(level->name);
            }
    Fill(*LevelDrop, names);
    if (_levels.empty()) {
        CountText->SetText("0");
        CountInput->SetText("0");
        CostText->SetText("0");
        return;
    }
    OnLevelChange(0);
}

void HdetailControl::OnLevelChange(std::int32_t)
{
    const HardwareLevel* level = ChosenLevel();
    if (!level) return;
    const std::string count = std::to_string(Hardware().GetHardHareCount(level->kind, level->level, HardwareState::Normal));
    CountText->SetText(count);
    CountInput->SetText(count);
    CostText->SetText(CommonTool::ValueToCStr(level->upgrade_cost));
}

void HdetailControl::OnBatchUpgradeConfirm()
{
    const HardwareKind* kind = ChosenKind();
    const HardwareLevel* level = ChosenLevel();
    if (!kind || !level) {
        ShowPrompt("数据错误！");
        return;
    }
    const std::int32_t ready = Hardware().GetHardHareCount(kind->kind, level->level, HardwareState::Normal);
    if (ready == 0) {
        ShowPrompt("没有可以升级的建筑！");
        return;
    }
    const std::optional<std::int32_t> count = Velmora::Base::ParseInt32(CountInput->text());
    if (!count || *count < 1 || *count > ready) {
        CountInput->SetText(std::to_string(ready));
        ShowPrompt("升级数量错误！");
        return;
    }
    if (!School().DecreaseMoney(static_cast<std::int64_t>(level->upgrade_cost) * *count)) {
        ShowPrompt("升级费用不足！");
        return;
    }
    // The oldest items (lowest idents) go first.
    std::vector<std::int32_t> idents;
    for (const auto& [ident, item] : Hardware().HardwareDict().at(kind->kind))
        if (static_cast<std::int32_t>(idents.size()) < *count && item->Level() == level->level && item->State() == HardwareState::Normal)
            idents.push_back(ident);
    for (const std::int32_t ident : idents) Hardware().UpgradeHardware(kind->kind, ident);
    UpgradePanel->SetActive(false);
    ShowLeftData();
}

void HdetailControl::OnCancelClick() { UpgradePanel->SetActive(false); }

void HdetailControl::ShowPrompt(const std::string& msg)
{
    PromptText->SetText(msg);
    PromptText->gameObject()->SetActive(true);
}

// --- detours ---

void HdetailControl::OnBudgetClick() { BudgetControl->Show(nullptr); }

void HdetailControl::OnStateClick() { HstateControl->Show(nullptr); }
