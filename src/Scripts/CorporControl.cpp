/*
 * Lists the clubs of the tables and turns button presses into commands on the school. ShowData
 * draws the summed figure and then the rows, and FillItem gives each button either the found or
 * the dismiss handler, depending on whether the school has the club. Founding is checked,
 * confirmed by the player and then applied, while dismissing is applied at once. A successful
 * command redraws the figure and the pressed row only, so the handlers carry the row and the
 * club's record with them.
 */
#include "Scripts/CorporControl.h"

#include <string>

#include "Engine/Button.h"
#include "Engine/ComponentType.h"
#include "Engine/GameObject.h"
#include "Engine/Text.h"
#include "Scripts/Base/TextFormat.h"
#include "Scripts/Command/ClubCommands.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/CorporInfo.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/ListControl.h"
#include "Scripts/PromptControl.h"
#include "Scripts/StageManager.h"

using Velmora::Base::Format;
using Velmora::Conf::ConfManager;
using Velmora::Conf::SchoolCorpor;
namespace Refusal = Velmora::Command::Refusal;

namespace {

Velmora::Data::SchoolInfo& School() { return StageManager::Instance->SchoolInfo(); }

// Effect id 2: student quality.
constexpr int kQualtEffect = 2;

} // namespace

void CorporControl::Declare(Engine::FieldList& f)
{
    ListScreen::Declare(f);
    f.Add("ChangeText", &CorporControl::ChangeText);
    f.Add("PromptControl", &CorporControl::PromptControl);
}

void CorporControl::ShowData()
{
    ShowChange();
    ListControl->LoadData([this](std::int32_t& index, float& height) {
        for (const auto& [id, conf] : ConfManager::Instance().SchoolCorpors) {
            Engine::GameObject* row = Row(index, "Prefab/CorporItem");
            // The handlers bound in FillItem keep a reference to the record itself, not to the
            // loop variable, so the record must stay loaded for as long as the row can be pressed.
            FillItem(row, *conf);
            ShowRow(row, index, height);
        }
    });
}

void CorporControl::ShowChange()
{
    ChangeText->SetText(Format("{0:F1}", {School().CorporInfo().GetEffect(kQualtEffect)}));
}

void CorporControl::FillItem(Engine::GameObject* row, const SchoolCorpor& conf)
{
    SetCell(row, 0, std::to_string(conf.id));
    SetCell(row, 1, conf.name);
    SetCell(row, 2, conf.desc);
    Engine::GameObject* node = row->GetChild(3);
    auto* button = node->GetComponent<Engine::Button>();
    // FillItem runs again on the same row after each change. Without this, a club just founded
    // would keep its found handler beside the new dismiss handler, and one press would run both.
    button->onClick.RemoveAllListeners();
    button->interactable = true;
    node->GetChild(0)->SetActive(true);
    const bool exists = School().CorporInfo().HasExist(conf.id);
    SetCell(node, 0, exists ? conf.dismiss : conf.create);
    if (exists) button->onClick.AddListener([this, row, &conf] { OnDismissClick(row, conf); });
    else button->onClick.AddListener([this, row, &conf] { OnCreateClick(row, conf); });
}

void CorporControl::ShowRefusal(const std::string& refusal, const SchoolCorpor& conf)
{
    // The refusal text doubles as the key of its prompt row. A refusal other than these two opens
    // no dialog.
    if (refusal == Refusal::TeachLimit) {
        const auto& row = *ConfManager::Instance().PromptInfos.Get(Refusal::TeachLimit);
        PromptControl->ShowNotice(row, row.content);
    } else if (refusal == Refusal::LevelLimit) {
        const auto& row = *ConfManager::Instance().PromptInfos.Get(Refusal::LevelLimit);
        // A limit that has no level row is worded with its bare number instead of a name.
        const auto* level = ConfManager::Instance().SchoolLevels.find(conf.limit);
        PromptControl->ShowNotice(row, Format(row.content, {level ? (*level)->name : std::to_string(conf.limit)}));
    }
}

void CorporControl::OnCreateClick(Engine::GameObject* row, const SchoolCorpor& conf)
{
    // Checked before the dialog opens, so that the player is not asked to confirm a club that is
    // refused.
    const Velmora::Command::Verdict verdict = Velmora::Command::FoundClub(conf).Check(School());
    if (!verdict) {
        ShowRefusal(verdict.refusal, conf);
        return;
    }
    const auto& prompt = *ConfManager::Instance().PromptInfos.Get(conf.prompt);
    PromptControl->ShowConfirm(prompt, Format(prompt.content, {conf.name, conf.desc}),
                               [this, row, &conf] { OnCreateConcfirm(row, conf); });
}

void CorporControl::OnCreateConcfirm(Engine::GameObject* row, const SchoolCorpor& conf)
{
    // Hidden before the command runs: a refusal opens its notice on the same PromptControl, and
    // hiding afterwards would close that notice.
    PromptControl->Hide();
    // Apply returns a verdict of its own, so a refusal has to be handled here as well as before
    // the dialog.
    const Velmora::Command::Verdict verdict = Velmora::Command::FoundClub(conf).Apply(School());
    if (!verdict) {
        ShowRefusal(verdict.refusal, conf);
        return;
    }
    ShowChange();
    FillItem(row, conf);
}

void CorporControl::OnDismissClick(Engine::GameObject* row, const SchoolCorpor& conf)
{
    const Velmora::Command::Verdict verdict = Velmora::Command::DismissClub(conf).Apply(School());
    if (!verdict) {
        ShowRefusal(verdict.refusal, conf);
        return;
    }
    ShowChange();
    FillItem(row, conf);
}
