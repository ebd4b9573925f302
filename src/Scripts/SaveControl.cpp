/*
 * Draws the auto row and the numbered rows from the DataManager of the current GameControl, and
 * binds each row's buttons to what its slot allows. Show redraws the rows; a click then goes to
 * Continue, StartOver, Delete or CreateAsked, and an action that needs consent is handed to
 * Confirm as a callback. Slots count from 1 and list rows from 0, so FillSlot adds one and Delete
 * takes it off again. Continue and Create close the screen before they load or create a game, so
 * the opener's callback runs first.
 */
#include "Scripts/SaveControl.h"

#include <exception>
#include <utility>

#include "Engine/Button.h"
#include "Engine/ComponentType.h"
#include "Engine/GameObject.h"
#include "Engine/Text.h"
#include "OtherSDK/LogTool.h"
#include "Scripts/Base/TableValue.h"
#include "Scripts/Base/TextFormat.h"
#include "Scripts/GameControl.h"
#include "Scripts/SaveItem.h"
#include "Scripts/StageEntry.h"
#include "Scripts/TipsControl.h"

namespace {

// Gives nullptr when the row has too few children, and Bind ignores that, so callers can chain the
// two without a check. Only the upper end is tested: index must not be negative.
Engine::Button* ButtonAt(Engine::GameObject& row, int index)
{
    if (index >= row.childCount()) return nullptr;
    return row.GetChild(index)->GetComponent<Engine::Button>();
}

void SetShown(Engine::GameObject& row, int index, bool shown)
{
    if (index < row.childCount()) row.GetChild(index)->SetActive(shown);
}

void SetText(Engine::GameObject& row, int index, const std::string& text)
{
    if (index >= row.childCount()) return;
    if (auto* label = row.GetChild(index)->GetComponent<Engine::Text>()) label->SetText(text);
}

// Replaces the button's run-time listeners by fn (or leaves none).
void Bind(Engine::Button* button, std::function<void()> fn)
{
    if (!button) return;
    // Rows and panels are bound again on later fills; without the removal one click would run the
    // action once for each fill.
    button->onClick.RemoveAllListeners();
    if (fn) button->onClick.AddListener(std::move(fn));
}

// No configured text asks this.
constexpr const char* kReplaceAuto =
    "{0}没有手动存档，只保存在自动存档中。在这里新建学校，新学校的自动存档会替换它。确认新建吗？";
// No configured text says that a deletion failed; worded as the line of a failed save.
constexpr const char* kDeleteFailed = "存档未能删除，存档中仍是上次保存的进度。";

// The button listeners keep this pointer, so the DataManager has to outlive the bindings made with
// it.
DataManager* Store() { return GameControl::Instance ? &GameControl::Instance->DataManager() : nullptr; }

// Empties the slot (DataManager::Del); a store that refuses is told, and the slot keeps its save.
bool Emptied(DataManager& store, std::int32_t ident)
{
    // The result decides what follows: StartOver and CreateAsked create the new school only after
    // true.
    if (store.Del(ident)) return true;
    if (TipsControl::Instace) TipsControl::Instace->Append(kDeleteFailed);
    return false;
}

} // namespace

void SaveControl::Declare(Engine::FieldList& f)
{
    f.Add("AutoPanel", &SaveControl::AutoPanel);
    f.Add("ListPanel", &SaveControl::ListPanel);
    f.Add("NextPanel", &SaveControl::NextPanel);
    f.Add("NContentText", &SaveControl::NContentText);
    f.Add("NCancelButton", &SaveControl::NCancelButton);
    f.Add("NConfirmButton", &SaveControl::NConfirmButton);
    f.Add("WarnPanel", &SaveControl::WarnPanel);
    f.Add("WContentText", &SaveControl::WContentText);
    f.Add("WConfirmButton", &SaveControl::WConfirmButton);
    f.Method("OnCloseClick", &SaveControl::OnCloseClick);
}

void SaveControl::Awake() { _close_event = nullptr; }

std::string SaveControl::DateText(const SaveItem& item)
{
    return std::to_string(item.Year()) + "年" + std::to_string(item.Month()) + "月" + std::to_string(item.Day()) + "日";
}

void SaveControl::Show(std::function<void()> close_event)
{
    // Both panels are closed first, as an earlier visit may have ended with one of them open.
    if (NextPanel) NextPanel->SetActive(false);
    if (WarnPanel) WarnPanel->SetActive(false);
    gameObject()->SetActive(true);
    // A callback still held from an earlier Show is dropped here without being run.
    _close_event = std::move(close_event);
    FillAuto();
    if (ListPanel)
        for (int i = 0; i < ListPanel->childCount(); ++i) FillSlot(i);
}

// Does not call the opener back; _close_event stays held for OnCloseClick.
void SaveControl::Hide() { gameObject()->SetActive(false); }

void SaveControl::OnCloseClick()
{
    Hide();
    // The member is emptied before the call, so the callback may Show this screen again with a new
    // callback that is not lost, and a second close does not run the old one twice.
    if (auto close = std::exchange(_close_event, nullptr)) close();
}

void SaveControl::FillAuto()
{
    DataManager* store = Store();
    if (!AutoPanel || !store) return;
    Engine::GameObject& row = *AutoPanel;
    // Unbound before the slot is read, so an empty auto slot keeps no listener from an earlier
    // fill.
    Bind(ButtonAt(row, 3), nullptr);
    const std::optional<SaveItem> item = store->GetAuto();
    SetShown(row, 0, !item);
    for (int i : {1, 2, 3}) SetShown(row, i, item.has_value());
    if (!item) return;
    SetText(row, 1, item->Name());
    SetText(row, 2, DateText(*item));
    // The summary read above serves the display alone; a click reads the save and its summary
    // again.
    Bind(ButtonAt(row, 3),
         [this, store] { Continue([store] { return store->LoadAuto(); }, [store] { return store->GetAuto(); }); });
}

// ListPanel is not checked here: Show checks it, and Delete is reached only from a button bound by
// this method.
void SaveControl::FillSlot(std::int32_t index)
{
    DataManager* store = Store();
    if (!store) return;
    Engine::GameObject& row = *ListPanel->GetChild(index);
    // Row 0 is slot 1; the listeners below capture the slot number, not the row.
    const std::int32_t n = index + 1;
    // All four are cleared whichever state follows, because a slot changes state between fills:
    // after a deletion the row must lose continue, start over and delete.
    for (int b : {3, 4, 5, 6}) Bind(ButtonAt(row, b), nullptr);
    const std::optional<SaveItem> item = store->Get(n);
    const bool used = item.has_value();
    for (int i : {0, 1, 3, 4, 5}) SetShown(row, i, used);
    SetShown(row, 2, !used);
    SetShown(row, 6, !used);
    if (used) {
        SetText(row, 0, item->Name());
        SetText(row, 1, DateText(*item));
        Bind(ButtonAt(row, 3), [this, store, n] {
            Continue([store, n] { return store->Load(n); }, [store, n] { return store->Get(n); });
        });
        Bind(ButtonAt(row, 4), [this, n] { StartOver(n); });
        Bind(ButtonAt(row, 5), [this, n] { Delete(n); });
    } else {
        Bind(ButtonAt(row, 6), [this, n] { CreateAsked(n); });
    }
    row.SetActive(true);
}

// The two readers are passed in so that the auto slot and the numbered slots share one path. Both
// run before the screen closes, so a save that cannot be read leaves the player here with the
// warning.
void SaveControl::Continue(const std::function<Velmora::Base::Table()>& load,
                           const std::function<std::optional<SaveItem>()>& summary)
{
    try {
        const Velmora::Base::Table table = load();
        const std::optional<SaveItem> item = summary();
        if (item) {
            OnCloseClick();
            if (!StageEntry::Load(*item, table)) {
                // Restoring failed after the screen closed: back on it, with the warning.
                gameObject()->SetActive(true);
                Warn();
            }
            return;
        }
        // Reached when load returned but there is no summary; the player gets the same warning as
        // for an exception.
        LogTool::Error("SaveControl: the slot holds no saved game");
    } catch (const std::exception& ex) {
        LogTool::Error(std::string("SaveControl: the slot cannot be read: ") + ex.what());
    }
    Warn();
}

void SaveControl::Warn()
{
    // WContentText is not written, so the panel keeps the text it already has.
    Bind(WConfirmButton, [this] {
        if (WarnPanel) WarnPanel->SetActive(false);
    });
    if (WarnPanel) WarnPanel->SetActive(true);
}

// One panel serves every question, so text and listener are replaced together before it is shown.
// Only cancel hides the panel by itself; the confirm callback has to hide it as part of its own
// work.
void SaveControl::Confirm(const std::string& text, std::function<void()> confirm)
{
    if (NContentText) NContentText->SetText(text);
    Bind(NCancelButton, [this] {
        if (NextPanel) NextPanel->SetActive(false);
    });
    Bind(NConfirmButton, std::move(confirm));
    if (NextPanel) NextPanel->SetActive(true);
}

void SaveControl::StartOver(std::int32_t ident)
{
    DataManager* store = Store();
    // The name is read again at the click; a slot without a summary puts an empty name in the
    // question.
    const std::optional<SaveItem> item = store ? store->Get(ident) : std::nullopt;
    Confirm(Velmora::Base::Format("确认重开{0}存档吗？", {item ? item->Name() : std::string()}), [this, store, ident] {
        if (NextPanel) NextPanel->SetActive(false);
        // The old save goes first. If the store refuses, nothing is created and the screen stays
        // open with the slot as it was.
        if (Emptied(*store, ident)) Create(ident);
    });
}

void SaveControl::Delete(std::int32_t ident)
{
    DataManager* store = Store();
    const std::optional<SaveItem> item = store ? store->Get(ident) : std::nullopt;
    Confirm(Velmora::Base::Format("确认删除{0}存档吗？", {item ? item->Name() : std::string()}), [this, store, ident] {
        Emptied(*store, ident);
        // Redrawn whatever the store answered: slot 3 is row 2, which turns into an empty slot
        // after a deletion and shows the same save after a refusal.
        FillSlot(ident - 1);
        if (NextPanel) NextPanel->SetActive(false);
    });
}

void SaveControl::CreateAsked(std::int32_t ident)
{
    // A school saved only by auto saves, from this very slot, is replaced by the new school's
    // first auto save: the player is told before, and may continue it and save it by hand instead.
    // Agreeing empties the slot of it, so that it does not come back there though the new school
    // is never saved.
    DataManager* store = Store();
    // Without such a school the slot goes straight to Create and no question is asked.
    const std::optional<SaveItem> kept = store ? store->KeptOnlyByAuto(ident) : std::nullopt;
    if (!kept) {
        Create(ident);
        return;
    }
    Confirm(Velmora::Base::Format(kReplaceAuto, {kept->Name()}), [this, store, ident] {
        if (NextPanel) NextPanel->SetActive(false);
        if (Emptied(*store, ident)) Create(ident);
    });
}

void SaveControl::Create(std::int32_t ident)
{
    // The screen is hidden and the opener called back before GameControl starts the new school.
    OnCloseClick();
    if (GameControl::Instance) GameControl::Instance->Create(ident);
}
