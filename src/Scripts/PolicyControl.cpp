/*
 * Turns the policy configuration into rows whose buttons change the school. Adopting passes
 * through a confirmation dialog, cancelling applies at once, and both end in ShowData so that the
 * buttons match the new state. The callbacks hold references to configuration rows, which must
 * therefore outlive the list rows and the open dialog.
 */
#include "Scripts/PolicyControl.h"

#include <string>

#include "Engine/Button.h"
#include "Engine/ComponentType.h"
#include "Engine/GameObject.h"
#include "Scripts/Command/PolicyCommands.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/PolicyInfo.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/ListControl.h"
#include "Scripts/PromptControl.h"
#include "Scripts/StageManager.h"

using Velmora::Conf::ConfManager;
using Velmora::Conf::SchoolPolicy;

namespace {

Velmora::Data::SchoolInfo& School() { return StageManager::Instance->SchoolInfo(); }

} // namespace

void PolicyControl::Declare(Engine::FieldList& f)
{
    ListScreen::Declare(f);
    f.Add("PromptControl", &PolicyControl::PromptControl);
}

void PolicyControl::ShowData()
{
    const Velmora::Data::PolicyInfo& policies = School().PolicyInfo();
    ListControl->LoadData([&](std::int32_t& index, float& height) {
        for (const auto& [kind, group] : ConfManager::Instance().SchoolPolicys) {
            // The search ends at the first match. A policy the school has but whose show is 0 does
            // not count, so its kind still lists the adoptable ones.
            const SchoolPolicy* in_force = nullptr;
            for (const auto& [id, conf] : group)
                if (conf->show != 0 && policies.HasExist(id)) {
                    in_force = conf.get();
                    break;
                }
            if (in_force) {
                ShowItem(index, height, *in_force, true);
                continue;
            }
            for (const auto& [id, conf] : group)
                if (conf->show != 0) ShowItem(index, height, *conf, false);
        }
    });
}

void PolicyControl::ShowItem(std::int32_t& index, float& height, const SchoolPolicy& conf, bool in_force)
{
    Engine::GameObject* row = Row(index, "Prefab/PolicyItem");
    SetCell(row, 0, std::to_string(conf.id));
    SetCell(row, 1, conf.name);
    Engine::GameObject* node = row->GetChild(2);
    // The caption names what the click will do, not the present state: unuse for a policy in
    // force, use for the others.
    SetCell(node, 0, in_force ? conf.unuse : conf.use);
    auto* button = node->GetComponent<Engine::Button>();
    // A row object that already carries a listener would otherwise run its old action along with
    // the new one.
    button->onClick.RemoveAllListeners();
    if (in_force) button->onClick.AddListener([this, &conf] { OnCancelClick(conf); });
    else button->onClick.AddListener([this, &conf] { OnHandleClick(conf); });
    ShowRow(row, index, height);
}

void PolicyControl::OnHandleClick(const SchoolPolicy& conf)
{
    const auto* prompt = conf.prompt ? ConfManager::Instance().PromptInfos.find(*conf.prompt) : nullptr;
    // Without a prompt row there is nothing to confirm with, so the click does nothing.
    if (!prompt) return;
    // The body is shown as written: policy texts are not format texts.
    PromptControl->ShowConfirm(**prompt, (*prompt)->content, [this, &conf] { OnHandleConcfirm(conf); });
}

void PolicyControl::OnHandleConcfirm(const SchoolPolicy& conf)
{
    Velmora::Command::AdoptPolicy command(conf);
    command.Quote(conf.cost);
    const Velmora::Command::Verdict verdict = command.Apply(School());
    // Only lack of money keeps the dialog open, with its buttons intact for another try; every
    // other verdict closes it and rebuilds the list.
    if (verdict.refusal == Velmora::Command::Refusal::MoneyLess) {
        PromptControl->SetPrompt(ConfManager::Instance().PromptKey("MoneyLess"));
        return;
    }
    PromptControl->Hide();
    ShowData();
}

void PolicyControl::OnCancelClick(const SchoolPolicy& conf)
{
    Velmora::Command::CancelPolicy(conf).Apply(School());
    ShowData();
}
