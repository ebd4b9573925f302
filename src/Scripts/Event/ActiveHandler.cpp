/*
 * Takes a school activity through two popups, linked by the activity's state in ActivityInfo. The
 * ask popup records a refusal there or applies the paid HoldActivity command; the hold popup,
 * opened by an event of its own, reads the state and applies either the activity's effect or the
 * consequence of not holding it. Both find the activity by the event's id and check its type
 * before they fill the popup. Choices that settle the event end in Finish, while opening another
 * screen or lacking the money leaves it waiting.
 */
#include "Scripts/Event/ActiveHandler.h"

#include <stdexcept>
#include <utility>

#include "Engine/GameObject.h"
#include "Scripts/Base/CommonTool.h"
#include "Scripts/Base/TextFormat.h"
#include "Scripts/BudgetControl.h"
#include "Scripts/Command/HoldActivity.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/ActivityInfo.h"
#include "Scripts/Data/ModelEvents.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/StudentInfo.h"
#include "Scripts/PopupControl.h"
#include "Scripts/SstateControl.h"

namespace Velmora::Event {

namespace {

using Data::ActivityType;

// An event naming a type the activity table should never hold fails, and so ends at once.
void CheckType(const Conf::SchoolActive& conf)
{
    // The check is a range over the type values, so a type added outside these two bounds is
    // rejected until they are widened.
    if (conf.type < ActivityType::SchoolAt || conf.type > ActivityType::HolidayAt)
        throw std::runtime_error("activity " + std::to_string(conf.id) + " has the unknown type " +
                                 std::to_string(conf.type));
}

// The school year a students' activity belongs to: the coming one when year_flag is 1.
std::pair<std::int32_t, std::int32_t> SchoolYear(const Conf::SchoolActive& conf, std::int32_t year)
{
    // In 2024 a flag of 1 gives 2024 and 2025, and any other flag gives 2023 and 2024.
    return conf.year_flag == 1 ? std::pair{year, year + 1} : std::pair{year - 1, year};
}

} // namespace

ActiveAskHandler::ActiveAskHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager,
                                   Engine::GameObject* budget_panel, Engine::GameObject* state_panel)
    : CommonHandler(panel, school, manager)
{
    // A null panel and a panel without the component end in the same exception, so the click
    // handlers can use both pointers without checking them.
    _budget_control = budget_panel ? budget_panel->GetComponent<BudgetControl>() : nullptr;
    if (!_budget_control) throw std::invalid_argument("the budget panel has no BudgetControl");
    _state_control = state_panel ? state_panel->GetComponent<SstateControl>() : nullptr;
    if (!_state_control) throw std::invalid_argument("the student state panel has no SstateControl");
    _popup_msg = PopupRow("ActiveAsk");
}

void ActiveAskHandler::OnHandle(EventInfo& info)
{
    const std::int32_t id = info.GetInt("id");
    const Conf::SchoolActive& conf = *Conf().SchoolActives.Get(id);
    CheckType(conf);
    // Read once and captured by the right button, so the player pays the amount the text shows
    // even if GetMoney would answer differently by the time of the click.
    const std::int32_t fee = _school_info.GetMoney(conf.money_type);
    const std::string fee_text = Base::CommonTool::ValueToCStr(fee);
    const std::int32_t year = _school_info.TimeManager().CurrentYear();
    // Holiday activities keep this text as it is; the other types fill in their own arguments,
    // whose number and order the table's text has to match.
    std::string content = conf.ask_desc;
    if (conf.type == ActivityType::SchoolAt) {
        content = Base::Format(conf.ask_desc, {year, fee_text});
    } else if (conf.type == ActivityType::StudentAt) {
        const auto [first, second] = SchoolYear(conf, year);
        content = Base::Format(conf.ask_desc, {first, second, fee_text});
    } else if (conf.type == ActivityType::TeacherAt) {
        content = Base::Format(conf.ask_desc, {fee_text});
    }
    _popup_control->SetTitle(conf.name);
    _popup_control->SetContent(content);
    _popup_control->SetButton(PopupButton::Left, conf.ask_left, [this, id] { OnNHoldClick(id); });
    _popup_control->SetButton(PopupButton::Right, conf.ask_right, [this, id, fee] { OnHoldClick(id, fee); });
    if (conf.type == ActivityType::HolidayAt)
        _popup_control->SetButton(PopupButton::Middle, conf.ask_middle, [this] { OnStateClick(); });
    else _popup_control->SetButton(PopupButton::Middle, conf.ask_middle, [this] { OnBudgetClick(); });
}

void ActiveAskHandler::OnNHoldClick(std::int32_t id)
{
    // The hold popup reads this mark later and takes its not-held branch.
    _school_info.ActivityInfo().SetActive(id, Data::ActivityHold::NHold);
    Finish();
}

void ActiveAskHandler::OnHoldClick(std::int32_t id, std::int32_t fee)
{
    const Command::Verdict verdict = Command::HoldActivity(id, fee).Apply(_school_info);
    // Lacking money is the one verdict that keeps the popup open, so the player can still decline
    // or look at the budget; any other verdict ends the event.
    if (verdict.refusal == Command::Refusal::MoneyLess) {
        _popup_control->SetPrompt(Conf().PromptKey(verdict.refusal));
        return;
    }
    Finish();
}

// There is no Finish here: the question stays open beneath the budget screen and still needs a
// left or right click.
void ActiveAskHandler::OnBudgetClick() { _budget_control->Show(nullptr); }

void ActiveAskHandler::OnStateClick() { _state_control->Show(nullptr); }

ActiveHoldHandler::ActiveHoldHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager)
    : CommonHandler(panel, school, manager)
{
    _popup_msg = PopupRow("ActiveHold");
}

void ActiveHoldHandler::OnHandle(EventInfo& info)
{
    const Conf::Ref<Conf::SchoolActive>& conf = Conf().SchoolActives.Get(info.GetInt("id"));
    CheckType(*conf);
    // Only a funded activity is held; any other state (declined, or one left from an earlier
    // year) shows what not holding it brings, so no effect is ever given unpaid.
    if (_school_info.ActivityInfo().GetActive(conf->id) == Data::ActivityHold::Hold) HoldHandle(conf);
    else NHoldHandle(conf);
}

// The callbacks run after this method has returned, so they capture a copy of the Ref and not the
// reference passed in.
void ActiveHoldHandler::NHoldHandle(const Conf::Ref<Conf::SchoolActive>& conf)
{
    PlaySound(conf->nhold_sound);
    _popup_control->SetTitle(conf->name);
    _popup_control->SetContent(conf->nhold_desc);
    _popup_control->SetButton(PopupButton::Middle, conf->nhold_middle, [this, conf] { OnNHoldClick(*conf); });
    // Closing by itself runs the same action as the button, so the consequence is applied even
    // when the player never clicks.
    _popup_control->SetClose([this, conf] { OnNHoldClick(*conf); }, kAutoClose);
}

void ActiveHoldHandler::HoldHandle(const Conf::Ref<Conf::SchoolActive>& conf)
{
    PlaySound(conf->hold_sound);
    const std::string fee_text = Base::CommonTool::ValueToCStr(_school_info.GetMoney(conf->money_type));
    const std::int32_t year = _school_info.TimeManager().CurrentYear();
    std::string content = conf->hold_desc;
    // The table's effect stands for every type except the school's own activity, where the
    // donation replaces it. Both callbacks below capture the final value, so a click and the
    // automatic close give the same amount.
    std::int32_t value = conf->hold_effect;
    if (conf->type == ActivityType::SchoolAt) {
        // The alumni's donation is drawn once, when the popup opens, and is what the school gets.
        value = _school_info.StudentInfo().GenerateDonate();
        content = Base::Format(conf->hold_desc, {year, fee_text, Base::CommonTool::ValueToCStr(value)});
    } else if (conf->type == ActivityType::StudentAt) {
        const auto [first, second] = SchoolYear(*conf, year);
        content = Base::Format(conf->hold_desc, {first, second, fee_text});
    }
    _popup_control->SetTitle(conf->name);
    _popup_control->SetContent(content);
    _popup_control->SetButton(PopupButton::Middle, conf->hold_middle,
                              [this, conf, value] { OnHoldClick(*conf, value); });
    _popup_control->SetClose([this, conf, value] { OnHoldClick(*conf, value); }, kAutoClose);
}

void ActiveHoldHandler::OnNHoldClick(const Conf::SchoolActive& conf)
{
    _school_info.AddValue(conf.effect_type, conf.nhold_effect);
    // Written even when the mark is already NHold, because this branch also handles states left
    // from an earlier year, which are replaced here.
    _school_info.ActivityInfo().SetActive(conf.id, Data::ActivityHold::NHold);
    Finish();
}

void ActiveHoldHandler::OnHoldClick(const Conf::SchoolActive& conf, std::int32_t value)
{
    _school_info.AddValue(conf.effect_type, value);
    // The state holds either an ActivityHold mark or a number of days. Storing keep_days
    // overwrites the Hold mark that led here, so the payment is used up as the run begins.
    _school_info.ActivityInfo().SetActive(conf.id, conf.keep_days);
    Finish();
}

void ActiveHoldHandler::PlaySound(const std::string& sound)
{
    // A row without a clip of its own keeps the popup's sound instead of silencing the music.
    if (!sound.empty()) _popup_control->PlaySound(sound);
}

} // namespace Velmora::Event
