/*
 * Shows the recruitment popups and turns the player's choice into a command on the school. For an
 * offer, OnHandle has the derived ReadOffer copy the event's numbers into fields and return the
 * texts for the placeholders. A hire later builds its Candidate from those fields through Offered,
 * so ReadOffer must have run first. Declining and a successful hire end the event, while the
 * Middle button and a refused hire leave it open.
 */
#include "Scripts/Event/EmployHandler.h"

#include <stdexcept>

#include "Engine/GameObject.h"
#include "Scripts/Base/CommonTool.h"
#include "Scripts/Base/SafeMath.h"
#include "Scripts/Base/TextFormat.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/TeacherInfo.h"
#include "Scripts/PopupControl.h"
#include "Scripts/TstateControl.h"

namespace Velmora::Event {

namespace {

std::string Amount(std::int32_t value) { return Base::CommonTool::ValueToCStr(value); }

} // namespace

// Only the row differs between notices; showing it and ending the event are inherited from
// CommonHandler.
EmployNoticeHandler::EmployNoticeHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager,
                                         const std::string& name)
    : CommonHandler(panel, school, manager)
{
    _popup_msg = PopupRow(name);
}

EmployWorkHandler::EmployWorkHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager,
                                     Engine::GameObject* state_panel, std::int32_t channel, const std::string& name)
    : CommonHandler(panel, school, manager), _channel(channel)
{
    _state_control = state_panel ? state_panel->GetComponent<TstateControl>() : nullptr;
    // Failing at construction lets OnStateClick use the control without a check.
    if (!_state_control) throw std::invalid_argument("the teacher state panel has no TstateControl");
    _popup_msg = PopupRow(name);
}

void EmployWorkHandler::OnHandle(EventInfo& info)
{
    // Comes first, so an offer that cannot be read fails before the popup is changed.
    const std::vector<std::string> args = ReadOffer(info);
    std::vector<Base::FormatArg> values(args.begin(), args.end());
    _popup_control->SetTitle(_popup_msg->title);
    _popup_control->SetContent(Base::Format(_popup_msg->content, values.data(), values.size()));
    _popup_control->SetButton(PopupButton::Left, _popup_msg->left, [this] { OnClick(); });
    // Middle is bound to the staffing screen here, unlike in the base OnHandle, whose Middle calls
    // OnClick and would decline the candidate.
    _popup_control->SetButton(PopupButton::Middle, _popup_msg->middle, [this] { OnStateClick(); });
    _popup_control->SetButton(PopupButton::Right, _popup_msg->right, [this] { OnEmployClick(); });
}

void EmployWorkHandler::OnClick()
{
    Command::DeclineCandidate(_channel).Apply(_school_info);
    Finish();
}

// No Finish and no callback: the offer stays open underneath and still needs an answer.
void EmployWorkHandler::OnStateClick() { _state_control->Show(nullptr); }

void EmployWorkHandler::OnEmployClick()
{
    // A hire is refused only by the money rule (a negative price included).
    if (!Command::HireCandidate(Offered()).Apply(_school_info)) {
        // The event is not finished, so the player can still decline or try again with the same
        // candidate.
        _popup_control->SetPrompt(Conf().PromptKey(Command::Refusal::MoneyLess));
        return;
    }
    Finish();
}

std::int32_t EmployWorkHandler::ReadBirth(const EventInfo& info, std::int32_t level) const
{
    if (Base::Find(info.Args(), "birth")) return info.GetInt("birth");
    // The draw is random, so callers keep the result: the age shown and the birth year hired must
    // come from the same draw. In 2024, a drawn age of 34 gives 1990.
    return _school_info.TimeManager().CurrentYear() - Conf().RandomTeacherAge(level);
}

std::int32_t EmployWorkHandler::Age(std::int32_t birth) const
{
    return Base::WrapSub(_school_info.TimeManager().CurrentYear(), birth);
}

std::string EmployWorkHandler::LevelName(std::int32_t level) { return Conf().TeacherLevels.Get(level)->name; }

std::string EmployWorkHandler::SubjectName(std::int32_t subject) { return Conf().TeachSubjects.Get(subject)->name; }

std::vector<std::string> PaidEmployWorkHandler::ReadOffer(const EventInfo& info)
{
    _level = info.GetInt("level");
    _subject = info.GetInt("subject");
    _wage = info.GetInt("wage");
    _cost = info.GetInt("cost");
    _fee = info.GetInt("fee");
    _birth = ReadBirth(info, _level);
    // The order is that of the placeholders in the row's content, so both must change together.
    // LevelName also looks the level up in the table before anything is offered.
    return {std::to_string(Age(_birth)),
            LevelName(_level),
            SubjectName(_subject),
            Amount(_wage),
            Amount(_cost),
            Amount(_fee)};
}

Command::Candidate PaidEmployWorkHandler::Offered() const
{
    // One operand is widened before the addition, so the price cannot overflow: 2,000,000,000 plus
    // 500,000,000 stays 2,500,000,000, which 32 bits could not hold.
    return {_channel, _level, _subject, _birth, false, 0, static_cast<std::int64_t>(_cost) + _fee};
}

IntiEmployWorkHandler::IntiEmployWorkHandler(Engine::GameObject* panel, Data::SchoolInfo& school,
                                             IEventManager& manager, Engine::GameObject* state_panel)
    : PaidEmployWorkHandler(panel, school, manager, state_panel, Data::EmployType::Inti, "IntiEmployWork")
{}

HeadEmployWorkHandler::HeadEmployWorkHandler(Engine::GameObject* panel, Data::SchoolInfo& school,
                                             IEventManager& manager, Engine::GameObject* state_panel)
    : PaidEmployWorkHandler(panel, school, manager, state_panel, Data::EmployType::Head, "HeadEmployWork")
{}

SelfEmployWorkHandler::SelfEmployWorkHandler(Engine::GameObject* panel, Data::SchoolInfo& school,
                                             IEventManager& manager, Engine::GameObject* state_panel)
    : EmployWorkHandler(panel, school, manager, state_panel, Data::EmployType::Self, "SelfEmployWork")
{}

std::vector<std::string> SelfEmployWorkHandler::ReadOffer(const EventInfo& info)
{
    _level = info.GetInt("level");
    _subject = info.GetInt("subject");
    _wage = info.GetInt("wage");
    _birth = ReadBirth(info, _level);
    return {std::to_string(Age(_birth)), LevelName(_level), SubjectName(_subject), std::to_string(_wage)};
}

// The last value is the price, 0 because this channel charges nothing for a hire; the wage is only
// shown.
Command::Candidate SelfEmployWorkHandler::Offered() const { return {_channel, _level, _subject, _birth, false, 0, 0}; }

TrainEmployWorkHandler::TrainEmployWorkHandler(Engine::GameObject* panel, Data::SchoolInfo& school,
                                               IEventManager& manager, Engine::GameObject* state_panel)
    : EmployWorkHandler(panel, school, manager, state_panel, Data::EmployType::Train, "TrainEmployWork")
{}

std::vector<std::string> TrainEmployWorkHandler::ReadOffer(const EventInfo& info)
{
    _level = info.GetInt("level");
    _subject = info.GetInt("subject");
    _wage = info.GetInt("wage");
    _count = info.GetInt("count");
    // The offer's text shows no level, but the group is hired at it: one the tables lack would be a
    // group whose wage every monthly bill fails on and that no later load takes, so the event fails
    // here, before it offers anyone.
    Conf().TeacherLevels.Get(_level);
    return {std::to_string(_count), SubjectName(_subject), std::to_string(_wage)};
}

// A group is passed with its count and no birth year, since the event offers no single person
// whose age could be shown.
Command::Candidate TrainEmployWorkHandler::Offered() const { return {_channel, _level, _subject, 0, true, _count, 0}; }

} // namespace Velmora::Event
