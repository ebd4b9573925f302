/*
 * Lists the school's hardware by kind and turns button presses into orders applied to the school.
 * Picking a kind on the left rebuilds the right list, whose buttons remember an item's kind and
 * ident rather than the item itself. A press looks the item up again and opens a priced dialog;
 * confirming it sends the order through Run, after which the row is redrawn or hidden in place.
 * The batch panel works apart from the lists: its dropdown choices are positions in _kinds and
 * _levels, so those vectors and the options must be refilled together.
 */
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
#include "Scripts/Command/DemolishHardware.h"
#include "Scripts/Command/RenewAllHardware.h"
#include "Scripts/Command/RenewHardware.h"
#include "Scripts/Command/UpgradeHardware.h"
#include "Scripts/Command/UpgradeHardwareBatch.h"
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
using Velmora::Command::DemolishHardware;
using Velmora::Command::RenewAllHardware;
using Velmora::Command::RenewHardware;
using Velmora::Command::UpgradeHardware;
using Velmora::Command::UpgradeHardwareBatch;
using Velmora::Command::Verdict;
namespace Refusal = Velmora::Command::Refusal;
using Velmora::Conf::ConfManager;
using Velmora::Conf::HardwareKind;
using Velmora::Conf::HardwareLevel;
using Velmora::Data::HardwareData;
using Velmora::Data::HardwareState;

namespace {

Velmora::Data::SchoolInfo& School() { return StageManager::Instance->SchoolInfo(); }
Velmora::Data::HardwareInfo& Hardware() { return School().HardwareInfo(); }
// The key must name a configured prompt, because the row is dereferenced without a check.
const Velmora::Conf::PromptInfo& Prompt(const char* key) { return *ConfManager::Instance().PromptInfos.Get(key); }
// Answers nullptr for a kind the tables lack, which an item of the school can still carry, so
// callers test the result unless a level row already proves the kind.
const HardwareKind* KindRow(std::int32_t kind)
{
    const auto* row = ConfManager::Instance().HardwareKinds.find(kind);
    return row ? row->get() : nullptr;
}

Engine::Button* ButtonAt(Engine::GameObject* row, int child) { return &ListRows::ButtonOf(row->GetChild(child)); }

// Shows or hides a row button and binds its action, dropping any earlier item's.
void Bind(Engine::Button* button, bool shown, std::function<void()> action)
{
    button->gameObject()->SetActive(shown);
    button->onClick.RemoveAllListeners();
    // A reused row may come from an item without an action, which FillRightItem leaves disabled,
    // so the button is enabled again here. A caller that wants it disabled must do so after Bind.
    button->interactable = true;
    if (action) button->onClick.AddListener(std::move(action));
}

void Fill(Engine::Dropdown& drop, const std::vector<std::string>& options)
{
    drop.ClearOptions();
    drop.AddOptions(options);
    // Selecting the first option without notifying keeps the change listeners from running, so
    // whoever fills a dropdown must call its change handler itself. The shown text is refreshed
    // separately for the same reason.
    drop.SetValueWithoutNotify(0);
    drop.RefreshShownValue();
}

// Used for items that are neither Normal nor Aging. An item in Upgrade with 5 days left reads
// "升级中，剩余5天".
std::string StatusText(const HardwareData& data)
{
    switch (data.State()) {
    case HardwareState::Build: return Format("建造中，剩余{0}天", {data.Days()});
    case HardwareState::Upgrade: return Format("升级中，剩余{0}天", {data.Days()});
    case HardwareState::Renew: return Format("翻新中，剩余{0}天", {data.Days()});
    // A state the game does not name (a save can hold one) gets no state's name, only its days.
    default: return Format("剩余{0}天", {data.Days()});
    }
}

// An upgrade is priced by the item's own level row: an item whose level the tables lack has no
// upgrade to offer, even when the next level is configured.
bool Upgradable(const HardwareData& data) { return data.LevelRow() && data.CanUpgrade(); }

// The list order of an item's row: aged first, then upgradable, then top-level, then the busy ones.
int Group(const HardwareData& data)
{
    switch (data.State()) {
    case HardwareState::Aging: return 0;
    case HardwareState::Normal: return Upgradable(data) ? 1 : 2;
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
    // These two listeners are added without clearing earlier ones, unlike the panel's buttons,
    // which ShowUpgradeData rebinds at every opening.
    KindDrop->onValueChanged.AddListener([this](std::int32_t choice) { OnKindChange(choice); });
    LevelDrop->onValueChanged.AddListener([this](std::int32_t choice) { OnLevelChange(choice); });
}

void HdetailControl::ShowData()
{
    ShowUpData();
    ShowLeftData();
}

// Also called after a renewal or a demolition, since either can change the number of aged items.
// With none left the renew-all button is disabled.
void HdetailControl::ShowUpData()
{
    const std::int32_t aging = Hardware().GetAgingCount();
    AgingText->SetText(std::to_string(aging));
    RenewButton->interactable = aging > 0;
}

// --- kinds and items ---

void HdetailControl::ShowLeftData()
{
    // LoadData has to run the callback before it returns: first and first_kind are locals captured
    // by reference and read right after it.
    Engine::GameObject* first = nullptr;
    std::int32_t first_kind = 0;
    LeftList->LoadData([&](std::int32_t& index, float& height) {
        for (const auto& [kind_id, kind] : ConfManager::Instance().HardwareKinds) {
            Engine::GameObject* row = ListRows::Row(*LeftList, index, "Prefab/HdetailItem1");
            ListRows::SetCell(row, 0, kind->name);
            Engine::Button* button = &ListRows::ButtonOf(row);
            button->onClick.RemoveAllListeners();
            // The id is copied into the listener because the loop variable is gone by the time the
            // row is pressed.
            button->onClick.AddListener([this, row, id = kind_id] { OnKindClick(id, row); });
            if (!first) {
                first = row;
                first_kind = kind_id;
            }
            ListRows::ShowRow(row, index, height);
        }
    });
    // Opening the first kind goes through the same path as a press, so its row is coloured and the
    // right list follows. This must wait until the rows are shown, because OnKindClick skips
    // inactive ones. With no kinds configured, the right list is still loaded, for kind 0.
    if (first) OnKindClick(first_kind, first);
    else ShowRightData(0);
}

void HdetailControl::OnKindClick(std::int32_t kind, Engine::GameObject* form)
{
    Engine::GameObject* content = LeftList->gameObject();
    for (int i = 0; i < content->childCount(); ++i) {
        Engine::GameObject* row = content->GetChild(i);
        // Inactive children are not part of the current list and keep whatever colour they have.
        if (!row->activeSelf()) continue;
        if (auto* image = row->GetComponent<Engine::Image>())
            image->color = row == form ? ChoseColor : Engine::Color::White();
    }
    ShowRightData(kind);
}

void HdetailControl::ShowRightData(std::int32_t kind)
{
    const auto& dict = Hardware().HardwareDict();
    // A kind the school owns nothing of may have no entry here; the list is then loaded with no
    // rows rather than left showing the previous kind.
    const auto items = dict.find(kind);
    RightList->LoadData([&](std::int32_t& index, float& height) {
        if (items == dict.end()) return;
        // One pass per group orders the rows without copying or sorting the items; inside a group
        // they keep the dictionary's order. With an aged, a top-level and an upgradable item, the
        // rows come out aged, upgradable, top-level.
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

// Sets every part of the row for the item's current state, so it serves both a fresh row and one
// redrawn after an order. Nothing may be left to what the row showed before.
void HdetailControl::FillRightItem(Engine::GameObject* row, const HardwareData& data)
{
    const HardwareKind* kind = KindRow(data.Kind());
    const HardwareLevel* level = data.LevelRow();
    // An item whose level row is gone is named by its kind alone.
    ListRows::SetCell(row, 0, kind && level ? kind->DisplayName(*level) : (kind ? kind->name : std::string()));
    Engine::GameObject* status = row->GetChild(1);
    Engine::Button* destroy = ButtonAt(row, 2);
    Engine::Button* action = ButtonAt(row, 3);
    Engine::GameObject* label = action->gameObject()->GetChild(0);
    const std::int32_t kind_id = data.Kind();
    const std::int32_t ident = data.Ident();
    const HardwareState state = data.State();
    // A busy item shows its remaining days and offers neither demolition nor an action until it is
    // Normal or Aging again.
    if (state != HardwareState::Normal && state != HardwareState::Aging) {
        ListRows::SetCell(row, 1, StatusText(data));
        status->SetActive(true);
        Bind(destroy, false, nullptr);
        Bind(action, false, nullptr);
        return;
    }
    status->SetActive(false);
    // The listener holds kind and ident, not a reference to data, because the item can change or
    // disappear before the press. The row is held so that the confirmation can update it without
    // rebuilding the list.
    Bind(destroy, true, [this, row, kind_id, ident] { OnDestroyClick(row, kind_id, ident); });
    // The last branch below hides the label, so a redrawn row needs it shown again before a
    // caption is set.
    label->SetActive(true);
    if (state == HardwareState::Aging && level) {
        ListRows::SetCell(action->gameObject(), 0, "翻新");
        Bind(action, true, [this, row, kind_id, ident] { OnRenewClick(row, kind_id, ident); });
    } else if (state == HardwareState::Normal && Upgradable(data)) {
        ListRows::SetCell(action->gameObject(), 0, "升级");
        Bind(action, true, [this, row, kind_id, ident] { OnUpgradeClick(row, kind_id, ident); });
    } else {
        // The top level, or an item whose level row is gone: nothing to price a renewal or an
        // upgrade by.
        Bind(action, true, nullptr);
        // This has to follow Bind, which enables the button. The button stays visible but blank
        // and cannot be pressed.
        action->interactable = false;
        label->SetActive(false);
    }
}

// --- one item ---

bool HdetailControl::Run(Velmora::Command::PlayerCommand&& order)
{
    // The order is checked against the school as it is at confirmation, not as it was when the
    // dialog opened. Only a shortage of money keeps the dialog open; the callers then return
    // without touching their rows.
    const Verdict verdict = order.Apply(School());
    if (verdict.refusal == Refusal::MoneyLess) {
        PromptControl->SetPrompt(ConfManager::Instance().PromptKey(verdict.refusal));
        return false;
    }
    PromptControl->Hide();
    return verdict.allowed;
}

void HdetailControl::OnUpgradeClick(Engine::GameObject* form, std::int32_t kind, std::int32_t ident)
{
    const HardwareData* item = Hardware().GetHardware(kind, ident);
    // The row may be older than the item's state, so an item that is gone or no longer Normal is
    // ignored without a dialog.
    if (!item || item->State() != HardwareState::Normal) return;
    const HardwareLevel* level = item->LevelRow();
    // A level row implies its kind row.
    const HardwareLevel* next = level ? KindRow(kind)->GetLevel(item->Level() + 1) : nullptr;
    if (!next) return;
    const auto& row = Prompt("HardwareUp");
    // The price comes from the current level's row and the upkeep from the next one. For an item
    // at level 2, the dialog shows the upgrade_cost of row 2 and the keep_cost of row 3. The first
    // callback is the detour to the budget screen, the second the confirmation.
    PromptControl->ShowDetour(
        row,
        Format(row.content,
               {level->name, KindRow(kind)->name, CommonTool::ValueToCStr(level->upgrade_cost), next->keep_cost}),
        [this] { OnBudgetClick(); }, [this, form, kind, ident] { OnUpgradeConfirm(form, kind, ident); });
}

void HdetailControl::OnUpgradeConfirm(Engine::GameObject* form, std::int32_t kind, std::int32_t ident)
{
    if (!Run(UpgradeHardware(kind, ident))) return;
    // Only this row is redrawn, so the item keeps its place in the list even though its group may
    // have changed; the order is restored when the list is next loaded.
    FillRightItem(form, *Hardware().GetHardware(kind, ident));
}

void HdetailControl::OnRenewClick(Engine::GameObject* form, std::int32_t kind, std::int32_t ident)
{
    const HardwareData* item = Hardware().GetHardware(kind, ident);
    // Renewal is priced by the item's own level row, so an aged item without one gets no dialog.
    // The row also guarantees that KindRow below finds the kind.
    if (!item || item->State() != HardwareState::Aging || !item->LevelRow()) return;
    const HardwareLevel& level = *item->LevelRow();
    const auto& row = Prompt("HardwareRenew");
    PromptControl->ShowDetour(
        row,
        Format(row.content,
               {level.name, KindRow(kind)->name, CommonTool::ValueToCStr(level.renew_cost), level.keep_year}),
        [this] { OnBudgetClick(); }, [this, form, kind, ident] { OnRenewConfirm(form, kind, ident); });
}

void HdetailControl::OnRenewConfirm(Engine::GameObject* form, std::int32_t kind, std::int32_t ident)
{
    if (!Run(RenewHardware(kind, ident))) return;
    ShowUpData();
    FillRightItem(form, *Hardware().GetHardware(kind, ident));
}

void HdetailControl::OnDestroyClick(Engine::GameObject* form, std::int32_t kind, std::int32_t ident)
{
    const HardwareData* item = Hardware().GetHardware(kind, ident);
    // Only the rows of configured kinds are listed.
    if (!item || !KindRow(kind)) return;
    const HardwareKind& conf = *KindRow(kind);
    // The order is checked before any dialog opens, so a KindLess refusal gives a notice with
    // nothing to confirm. Other refusals are left to Run at confirmation.
    if (DemolishHardware(kind, ident).Check(School()).refusal == Refusal::KindLess) {
        const auto& row = Prompt("HardwareLess");
        PromptControl->ShowNotice(row, Format(row.content, {conf.name}));
        return;
    }
    // An item whose level row is gone is named by its kind alone and returns nothing.
    const HardwareLevel* level = item->LevelRow();
    const auto& row = Prompt("HardwareDestroy");
    // The amount shown is computed by the command's own Refund rather than worked out here. The
    // detour leads to the state screen, not to the budget.
    PromptControl->ShowDetour(
        row,
        Format(row.content, {level ? level->name : std::string(), conf.name,
                             CommonTool::ValueToCStr(DemolishHardware::Refund(*item))}),
        [this] { OnStateClick(); }, [this, form, kind, ident] { OnDestroyConfirm(form, kind, ident); });
}

void HdetailControl::OnDestroyConfirm(Engine::GameObject* form, std::int32_t kind, std::int32_t ident)
{
    if (!Run(DemolishHardware(kind, ident))) return;
    ShowUpData();
    // Hiding the row avoids a reload, which would replace the other rows. The item no longer
    // exists, so the row cannot be filled again.
    form->SetActive(false);
}

// --- every aged item ---

void HdetailControl::OnAllRenewClick()
{
    // The price is taken once and handed to both the text and the confirmation, so the order is
    // held to the very sum the player saw.
    const std::int64_t money = RenewAllHardware::Price(School());
    const auto& row = Prompt("HardwareAllRenew");
    PromptControl->ShowDetour(
        row, Format(row.content, {CommonTool::ValueToCStr(money)}), [this] { OnBudgetClick(); },
        [this, money] { OnAllRenewConfirm(money); });
}

void HdetailControl::OnAllRenewConfirm(std::int64_t money)
{
    RenewAllHardware order;
    // Charged at the price shown: when an item aged or its price changed since, ask again.
    order.Quote(money);
    const Verdict verdict = order.Apply(School());
    // Asking again computes a new price and opens the dialog with it. If 5000 was shown and
    // another aged item brings the price to 5600, nothing is charged until the player confirms
    // 5600.
    if (verdict.refusal == Refusal::PriceChanged) {
        OnAllRenewClick();
        return;
    }
    if (verdict.refusal == Refusal::MoneyLess) {
        PromptControl->SetPrompt(ConfManager::Instance().PromptKey(verdict.refusal));
        return;
    }
    PromptControl->Hide();
    if (!verdict) return;
    ShowUpData();
    // Any number of rows can have changed, so the lists are rebuilt, which also moves the
    // selection back to the first kind.
    ShowLeftData();
}

// --- batch upgrade ---

void HdetailControl::OnBatchUpgradeClick() { ShowUpgradeData(); }

void HdetailControl::ShowUpgradeData()
{
    // _kinds is filled in the same loop as the names, so option n of the dropdown is the kind at
    // _kinds[n].
    _kinds.clear();
    std::vector<std::string> names;
    for (const auto& [kind_id, kind] : ConfManager::Instance().HardwareKinds) {
        _kinds.push_back(kind_id);
        names.push_back(kind->name);
    }
    Fill(*KindDrop, names);
    // Fill does not notify, so the levels, count and cost of the first kind are loaded by this
    // call.
    OnKindChange(0);
    CancelButton->onClick.RemoveAllListeners();
    CancelButton->onClick.AddListener([this] { OnCancelClick(); });
    ConfirmButton->onClick.RemoveAllListeners();
    ConfirmButton->onClick.AddListener([this] { OnBatchUpgradeConfirm(); });
    UpgradePanel->SetActive(true);
}

const HardwareKind* HdetailControl::ChosenKind() const
{
    // A negative value turns into a huge unsigned one, so the single bound check below rejects it
    // as well as a choice past the end or an empty list.
    const auto choice = static_cast<std::size_t>(KindDrop->value());
    return choice < _kinds.size() ? KindRow(_kinds[choice]) : nullptr;
}

const HardwareLevel* HdetailControl::ChosenLevel() const
{
    // The level is looked up within the chosen kind, so _levels must belong to that kind;
    // OnKindChange refills it whenever the kind changes.
    const HardwareKind* kind = ChosenKind();
    const auto choice = static_cast<std::size_t>(LevelDrop->value());
    return kind && choice < _levels.size() ? kind->GetLevel(_levels[choice]) : nullptr;
}

// The argument is ignored because ChosenKind reads the dropdown itself, which lets ShowUpgradeData
// call this directly. Only levels with a next level and at least one Normal item are offered: with
// three Normal items at level 1 and only aged ones at level 2, just level 1 appears.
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
    // With no level to choose, OnLevelChange would return early and leave the previous kind's
    // figures, so they are zeroed here.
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
    const std::string count =
        std::to_string(Hardware().GetHardHareCount(level->kind, level->level, HardwareState::Normal));
    // The input starts at the full number of Normal items, so confirming unchanged asks to upgrade
    // them all. The cost is for one item and does not follow the count: 4 items at 300 still show
    // 300.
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
    // Text that does not parse as a number is submitted as 0, leaving the command to judge it
    // along with every other count.
    const std::optional<std::int32_t> count = Velmora::Base::ParseInt32(CountInput->text());
    const Verdict verdict = UpgradeHardwareBatch(kind->kind, level->level, count.value_or(0)).Apply(School());
    if (!verdict) {
        // A wrong count is replaced by the number the command reports as ready, so the player can
        // correct the order from there. The panel stays open after any refusal.
        if (verdict.refusal == Refusal::CountError)
            CountInput->SetText(std::to_string(UpgradeHardwareBatch::Ready(School(), kind->kind, level->level)));
        ShowPrompt(verdict.refusal == Refusal::StateError   ? "没有可以升级的建筑！"
                   : verdict.refusal == Refusal::CountError ? "升级数量错误！"
                   : verdict.refusal == Refusal::MoneyLess  ? "升级费用不足！"
                                                            : "数据错误！");
        return;
    }
    UpgradePanel->SetActive(false);
    // The rebuild shows the items' new states and selects the first kind, whichever kind was
    // upgraded.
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
