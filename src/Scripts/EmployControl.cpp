/*
 * Shows one row per recruitment channel, with a button that either opens or closes it depending on
 * whether the channel is running. Opening passes a level check and then a confirmation dialog,
 * whose right button runs the paid command; closing applies its command directly. Neither path
 * edits a row itself: both rebuild the list through ShowData, which reads the running state again.
 */
#include "Scripts/EmployControl.h"

#include <memory>
#include <string>

#include "Engine/Button.h"
#include "Engine/ComponentType.h"
#include "Engine/GameObject.h"
#include "Scripts/Base/CommonTool.h"
#include "Scripts/Base/TextFormat.h"
#include "Scripts/Command/OpenChannel.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/TeacherInfo.h"
#include "Scripts/ListControl.h"
#include "Scripts/PromptControl.h"
#include "Scripts/StageManager.h"

using Velmora::Conf::ConfManager;
using Velmora::Conf::EmployItem;

namespace {

Velmora::Data::SchoolInfo& School() { return StageManager::Instance->SchoolInfo(); }

} // namespace

void EmployControl::Declare(Engine::FieldList& f)
{
    ListScreen::Declare(f);
    f.Add("PromptControl", &EmployControl::PromptControl);
}

void EmployControl::ShowData()
{
    ListControl->LoadData([this](std::int32_t& index, float& height) { ShowItem(index, height); });
}

void EmployControl::ShowItem(std::int32_t& index, float& height)
{
    for (const auto& [id, item] : ConfManager::Instance().EmployItems) {
        Engine::GameObject* row = Row(index, "Prefab/EmployItem");
        SetCell(row, 0, std::to_string(id));
        SetCell(row, 1, item->name);
        Engine::GameObject* button_node = row->GetChild(2);
        Engine::Button* button = &ListRows::ButtonOf(button_node);
        // ShowData runs again after a channel opens or closes, so a button that is reused would
        // otherwise keep its former listener and run it beside the new one.
        button->onClick.RemoveAllListeners();
        // The listeners use this reference long after the loop has ended, so it is bound to the
        // table's record and not to the loop variable.
        const EmployItem& conf = *item;
        if (School().TeacherInfo().IsEmploy(id)) {
            SetCell(button_node, 0, item->unuse);
            button->onClick.AddListener([this, &conf] { OnCancelClick(conf); });
        } else {
            SetCell(button_node, 0, item->use);
            button->onClick.AddListener([this, &conf] { OnHandleClick(conf); });
        }
        ShowRow(row, index, height);
    }
}

void EmployControl::OnHandleClick(const EmployItem& conf)
{
    const ConfManager& tables = ConfManager::Instance();
    // The limit itself is enough: with a limit of 3, a school at level 2 gets the notice naming
    // level 3, and one at level 3 goes on to the dialog.
    if (School().Level() < conf.limit) {
        const auto& row = *tables.PromptInfos.Get("LevelLimit");
        PromptControl->ShowNotice(row, Velmora::Base::Format(row.content, {tables.SchoolLevels.Get(conf.limit)->name}));
        return;
    }
    const auto& row = *tables.PromptInfos.Get(conf.prompt.value_or(""));
    PromptControl->SetTitle(row.title);
    PromptControl->SetContent(Velmora::Base::Format(row.content, {Velmora::Base::CommonTool::ValueToCStr(conf.cost)}));
    PromptControl->SetButton(PromptButton::Left, row.left, [this] { OnHandleCancel(); });
    PromptControl->SetButton(PromptButton::Right, row.right, [this, &conf] { OnHandleConcfirm(conf); });
    PromptControl->Show();
}

void EmployControl::OnHandleCancel() { PromptControl->Hide(); }

void EmployControl::OnHandleConcfirm(const EmployItem& conf)
{
    // PaidAction returns a callable, which the trailing parentheses run at once. The command comes
    // from a factory that copies the id, so it does not depend on the reference to conf.
    PromptControl->PaidAction(
        School(), [id = conf.id] { return std::make_unique<Velmora::Command::OpenChannel>(id); },
        [this] { ShowData(); })();
}

void EmployControl::OnCancelClick(const EmployItem& conf)
{
    Velmora::Command::CloseChannel(conf.id).Apply(School());
    ShowData();
}
