#include "Scripts/Event/RetireHandler.h"

#include <string>

#include "Scripts/Base/HashCodeTool.h"
#include "Scripts/Base/TextFormat.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/TeacherInfo.h"
#include "Scripts/PopupControl.h"

namespace Velmora::Event {

namespace {

const Conf::TeacherLevel& Level(std::int32_t level) { return *Conf().TeacherLevels.Get(level); }

} // namespace

TeacherRecomHandler::TeacherRecomHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager)
    : CommonHandler(panel, school, manager)
{
    _popup_msg = PopupRow("TeacherRecom");
}

void TeacherRecomHandler::OnHandle(EventInfo& info)
{
    const Conf::TeacherLevel& retiring = Level(info.GetInt("level"));
    const Conf::TeacherLevel& successor = Level(retiring.recom_level);
    _level = retiring.recom_level;
    _subjects.clear();
    const Base::Value* encoded = Base::Find(info.Args(), "info");
    Base::HashCodeTool::Decode(encoded && encoded->is_object() ? encoded : nullptr, _subjects);
    // A subject the tables lack would be hired as a group that the daily teacher step fails on and
    // that no later load takes: the event fails here, before it offers anyone.
    for (const auto& [subject, count] : _subjects)
        if (count > 0) Conf().TeachSubjects.Get(subject);
    _popup_control->SetTitle(_popup_msg->title);
    _popup_control->SetContent(
        Base::Format(_popup_msg->content, {info.GetInt("count"), retiring.name, successor.name}));
    _popup_control->SetButton(PopupButton::Left, _popup_msg->left, [this] { OnClick(); });
    _popup_control->SetButton(PopupButton::Right, _popup_msg->right, [this] { OnEmployClick(); });
}

void TeacherRecomHandler::OnEmployClick()
{
    Data::TeacherInfo& teachers = _school_info.TeacherInfo();
    // Every successor is drawn an age of their own; nothing is paid. The count comes from the
    // event, so the staff's bound applies.
    for (const auto& [subject, count] : _subjects) teachers.AppendTeachers(_level, subject, count);
    Finish();
}

TeacherRetireHandler::TeacherRetireHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager)
    : CommonHandler(panel, school, manager)
{
    _popup_msg = PopupRow("TeacherRetire");
}

void TeacherRetireHandler::OnHandle(EventInfo& info)
{
    const Data::TeacherInfo& teachers = _school_info.TeacherInfo();
    const std::int32_t s_level = Conf().SchoolParam("TeacherSLevel");
    const std::int32_t a_level = Conf().SchoolParam("TeacherALevel");
    // Counted when the popup opens; they leave only when it closes.
    const std::string content =
        Base::Format(_popup_msg->content, {info.GetInt("count"), Level(s_level).name, teachers.RetireLCount(s_level),
                                           Level(a_level).name, teachers.RetireLCount(a_level)});
    CommonHandler::OnHandle(info);
    _popup_control->SetContent(content);
    _popup_control->SetClose([this] { OnClick(); }, kAutoClose);
}

void TeacherRetireHandler::OnClick()
{
    _school_info.TeacherInfo().RetireHandle();
    Finish();
}

} // namespace Velmora::Event
