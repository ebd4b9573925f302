/*
 * Fills the enrolment popups and carries the player's answers into the school. The campaign's
 * figures live in the school's EnrollInfo: accepting a wave adds to them, and the closing popup
 * reads them before stopping the campaign. A wave itself travels in the event's arguments and is
 * decoded once to show it and again to accept it, so no handler keeps a copy between the two. An
 * event stays current until an answer reaches Finish.
 */
#include "Scripts/Event/EnrollHandler.h"

#include <stdexcept>
#include <string>

#include "Engine/GameObject.h"
#include "Scripts/Base/CommonTool.h"
#include "Scripts/Base/HashCodeTool.h"
#include "Scripts/Base/TextFormat.h"
#include "Scripts/Command/Receive.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/EnrollInfo.h"
#include "Scripts/Data/GradeInfo.h"
#include "Scripts/Data/SavedForm.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/StudentInfo.h"
#include "Scripts/EnrollControl.h"
#include "Scripts/PopupControl.h"

namespace Velmora::Event {

EnrollStartHandler::EnrollStartHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager,
                                       Engine::GameObject* enroll_panel)
    : CommonHandler(panel, school, manager)
{
    _enroll_control = enroll_panel ? enroll_panel->GetComponent<EnrollControl>() : nullptr;
    if (!_enroll_control) throw std::invalid_argument("the enrolment panel has no EnrollControl");
    // PopupRow may give null. Handle then fails the event before OnHandle runs, so the texts can
    // be used there without a test.
    _popup_msg = PopupRow("EnrollStart");
}

void EnrollStartHandler::OnClick()
{
    // Opening the dialog does not end the event; Finish waits for the dialog's callback. Guard
    // turns an exception thrown in that callback into a logged failure that still ends the event.
    _enroll_control->Show(Guard([this] { Callback(); }));
}

void EnrollStartHandler::Callback()
{
    // The screen may close after its event has ended (a load, a failure): enrol only once, for the
    // event still on screen.
    if (!_event_info) return;
    _school_info.StudentInfo().EnterEnroll();
    _school_info.EnrollInfo().EnrollStat();
    Finish();
}

EnrollWorkHandler::EnrollWorkHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager)
    : CommonHandler(panel, school, manager)
{
    _popup_msg = PopupRow("EnrollWork");
}

// The keys must match those EnrollTrigger::OnWork posts: "fees" and "count" are totals, and "info"
// maps a student level to its number of applicants. An "info" that is absent or not an object
// reaches Decode as null.
EnrollWorkHandler::Wave EnrollWorkHandler::Read(const EventInfo& info)
{
    Wave wave;
    wave.fees = info.GetInt("fees");
    wave.count = info.GetInt("count");
    const Base::Value* map = Base::Find(info.Args(), "info");
    Base::HashCodeTool::Decode(map && map->is_object() ? map : nullptr, wave.students);
    return wave;
}

void EnrollWorkHandler::OnHandle(EventInfo& info)
{
    const Wave wave = Read(info);
    std::string list;
    // Walking the table instead of the wave gives the names in table order and leaves out a level
    // that has no row. With rows A and B and a wave of 3 and 5, the text is "A学生3名、B学生5名".
    for (const auto& [level, row] : Conf().StudentLevels) {
        const auto it = wave.students.find(level);
        if (it == wave.students.end()) continue;
        list += row->name + "学生" + std::to_string(it->second) + "名、";
    }
    // Drops the last separator.
    if (!list.empty()) list.erase(list.size() - std::string("、").size());
    _popup_control->SetTitle(_popup_msg->title);
    _popup_control->SetContent(
        Base::Format(_popup_msg->content, {wave.count, list, Base::CommonTool::ValueToCStr(wave.fees)}));
    // Only the right button reaches OnEnrollClick. The left one runs the inherited OnClick, as
    // this class has no override.
    _popup_control->SetButton(PopupButton::Left, _popup_msg->left, [this] { OnClick(); });
    _popup_control->SetButton(PopupButton::Right, _popup_msg->right, [this] { OnEnrollClick(); });
}

void EnrollWorkHandler::OnEnrollClick()
{
    const Wave wave = Read(*_event_info);
    _school_info.EnrollInfo().EnrollStat(wave.students, wave.fees, wave.count);
    Command::Receive(wave.fees).Apply(_school_info);
    // The wave's counts come from the event, which a save restores: the incoming class is bounded
    // like a restored one, since the exam placements run once per student.
    const Data::GradeInfo* incoming = _school_info.StudentInfo().GetGradeInfo(0, true);
    // One budget serves every level of the wave, so the sum is bounded and not each level by
    // itself. Without an incoming class the bound is kMaxCount.
    Data::SavedForm::CountBudget room("enrolment wave", incoming ? incoming->Room() : Data::SavedForm::kMaxCount);
    for (const auto& [level, number] : wave.students)
        _school_info.StudentInfo().AppendStudent(0, level, Data::StudentSkill::None, room.Take(number));
    Finish();
}

EnrollStopHandler::EnrollStopHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager)
    : CommonHandler(panel, school, manager)
{
    _popup_msg = PopupRow("EnrollStop");
}

void EnrollStopHandler::OnHandle(EventInfo&)
{
    const Data::EnrollInfo& enroll = _school_info.EnrollInfo();
    const std::int32_t s_level = Conf().SchoolParam("StudentSLevel");
    const std::int32_t a_level = Conf().SchoolParam("StudentALevel");
    // A level from which nobody was enrolled has no entry in the map and is shown as 0.
    auto taken = [&](std::int32_t level) {
        const auto it = enroll.Students().find(level);
        return it == enroll.Students().end() ? 0 : it->second;
    };
    _popup_control->SetTitle(_popup_msg->title);
    _popup_control->SetContent(
        Base::Format(_popup_msg->content, {enroll.EnrollCount(), Conf().StudentLevels.Get(s_level)->name,
                                           taken(s_level), Conf().StudentLevels.Get(a_level)->name, taken(a_level),
                                           Base::CommonTool::ValueToCStr(enroll.EnrollFee())}));
    _popup_control->SetButton(PopupButton::Middle, _popup_msg->middle, [this] { OnClick(); });
    // The timed close runs the same action as the button, so the campaign is stopped even when the
    // player does nothing.
    _popup_control->SetClose([this] { OnClick(); }, kAutoClose);
}

void EnrollStopHandler::OnClick()
{
    // Done on the answer and not while the popup is filled, because the tally is read from the
    // campaign that this call stops.
    _school_info.EnrollInfo().StopEnroll();
    Finish();
}

} // namespace Velmora::Event
