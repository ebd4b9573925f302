/*
 * Fills the two contest popups from the row named by the event's id, and books the awards. The
 * entry notice counts its entrants anew when it is shown. The award popup shows the total the
 * trigger drew and leaves the award table in the event until OnClick decodes it, adds the counts
 * to the classes and recalculates the prestige.
 */
#include "Scripts/Event/ContestHandler.h"

#include <map>

#include "Scripts/Base/HashCodeTool.h"
#include "Scripts/Base/SafeMath.h"
#include "Scripts/Base/TextFormat.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/GradeInfo.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/StudentInfo.h"
#include "Scripts/Event/SchoolYear.h"
#include "Scripts/PopupControl.h"

namespace Velmora::Event {

ContestBeginHandler::ContestBeginHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager)
    : CommonHandler(panel, school, manager)
{
    _popup_msg = PopupRow("ContestBegin");
}

std::string ContestBeginHandler::EntrantText(const Conf::StudentCtest& conf, std::int32_t& sum) const
{
    std::string text;
    sum = 0;
    for (const std::int32_t grade : conf.grades) {
        const std::string& name = Conf().StudentGrades.Get(grade)->name;
        // A class past its national examination still enters.
        const std::int32_t n =
            _school_info.StudentInfo().GradeSkillCount(grade, static_cast<Data::StudentSkill>(conf.skill), true);
        if (n < 1) continue;
        // The first class with entrants opens the list and later ones are joined to it. Counts of
        // 3, 0 and 5 name the first and third class and give a sum of 8.
        text += text.empty() ? "，其中" : "、";
        text += name + std::to_string(n) + "名";
        sum = Base::WrapAdd(sum, n);
    }
    return text;
}

void ContestBeginHandler::OnHandle(EventInfo& info)
{
    const Conf::StudentCtest& conf = *Conf().StudentCtests.Get(info.GetInt("id"));
    const auto [first, second] = SchoolYear(conf.year_flag, _school_info.TimeManager().CurrentYear());
    std::int32_t sum = 0;
    const std::string entrants = EntrantText(conf, sum);
    // The base call sets the title and button; the unformatted content it also sets is replaced by
    // the next call.
    CommonHandler::OnHandle(info);
    _popup_control->SetContent(Base::Format(_popup_msg->content, {first, second, conf.name, sum, entrants}));
    // The countdown ends the event through the same OnClick as the button.
    _popup_control->SetClose([this] { OnClick(); }, kAutoClose);
}

ContestEndHandler::ContestEndHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager)
    : CommonHandler(panel, school, manager)
{
    _popup_msg = PopupRow("ContestEnd");
}

void ContestEndHandler::OnHandle(EventInfo& info)
{
    const Conf::StudentCtest& conf = *Conf().StudentCtests.Get(info.GetInt("id"));
    const auto [first, second] = SchoolYear(conf.year_flag, _school_info.TimeManager().CurrentYear());
    CommonHandler::OnHandle(info);
    // The total covers every award drawn, so it can exceed what OnClick credits.
    _popup_control->SetContent(
        Base::Format(_popup_msg->content, {first, second, conf.name, info.GetInt("total"), conf.vice}));
}

void ContestEndHandler::OnClick()
{
    const std::int32_t id = _event_info->GetInt("id");
    // Decoded in full before anything is recorded, so a damaged table records nothing.
    std::map<std::int32_t, std::int32_t> awards;
    // Reads back the map from grade to count that ContestFinalTrigger::End encoded.
    Base::HashCodeTool::Decode(Base::Find(_event_info->Args(), "info"), awards);
    Data::StudentInfo& students = _school_info.StudentInfo();
    for (const auto& [grade, count] : awards)
        // Awards drawn for a class past its national examination are shown but not credited.
        if (Data::GradeInfo* info = students.GetGradeInfo(grade, false)) info->CTestData().AddCount(id, count);
    // Must follow the loop, so that the counts just added are included.
    _school_info.CalcPrestige();
    Finish();
}

} // namespace Velmora::Event
