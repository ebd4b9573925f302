/*
 * Fills the term popups and carries out what follows once they are answered. An opening gathers
 * its figures in OnHandle, shows them, and lets the button enter Callback(0). Each Callback asks
 * PlanCourse for one plan, and closing that plan re-enters Callback one year higher, until
 * PlanCourse returns false and the same Callback starts the term. A closing has a single step,
 * reached from its button or its timer. Both kinds test _event_info before they change the school
 * and call Finish after it.
 */
#include "Scripts/Event/TeachHandler.h"

#include <limits>

#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Scripts/Base/CommonTool.h"
#include "Scripts/Base/SafeMath.h"
#include "Scripts/Base/TextFormat.h"
#include "Scripts/Command/Receive.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/CourseControl.h"
#include "Scripts/Data/EnrollInfo.h"
#include "Scripts/Data/GradeInfo.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/StudentInfo.h"
#include "Scripts/Data/TeacherInfo.h"
#include "Scripts/PopupControl.h"

namespace Velmora::Event {

namespace {

std::int32_t Param(const char* key) { return Conf().SchoolParam(key); }
const std::string& StudentLevelName(const char* key) { return Conf().StudentLevels.Get(Param(key))->name; }
const std::string& TeacherLevelName(const char* key) { return Conf().TeacherLevels.Get(Param(key))->name; }
std::int32_t TeachersAt(const Data::SchoolInfo& school, const char* key)
{
    return school.TeacherInfo().LevelCount(Param(key));
}

// One level's tuition, ratio × (n × fee) ÷ 100 truncated; in 128 bits so that no product of the
// 32-bit figures can overflow, then held to the 64-bit range of money.
__extension__ typedef __int128 Wide;

// Example: ratio 80, 30 students and a fee of 1000 give 2,400,000 ÷ 100 = 24,000.
std::int64_t LevelCharge(std::int32_t ratio, std::int32_t n, std::int64_t fee)
{
    // The cast has to sit on the first factor, so that both products are computed in 128 bits; the
    // largest possible magnitude is about 2^125. Dividing last keeps the fraction: ratio 50, n 3
    // and fee 5 give 750 ÷ 100 = 7, while 50 ÷ 100 taken first would give 0.
    const Wide v = static_cast<Wide>(ratio) * n * fee / 100;
    if (v > std::numeric_limits<std::int64_t>::max()) return std::numeric_limits<std::int64_t>::max();
    if (v < std::numeric_limits<std::int64_t>::min()) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(v);
}

std::int32_t Year(const Data::SchoolInfo& school) { return school.TimeManager().CurrentYear(); }

} // namespace

// --- openings ---

TeachStartHandler::TeachStartHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager,
                                     Engine::GameObject* course_panel, const char* event)
    : CommonHandler(panel, school, manager)
{
    // Stays null both without a panel and when the panel lacks the component. PlanCourse then
    // returns false at once, so the popup's button leads straight to the start of the term.
    _course_control = course_panel ? course_panel->GetComponent<CourseControl>() : nullptr;
    if (!_course_control)
        Engine::Log(Engine::LogLevel::Warn,
                    std::string(event) + ": no course screen; terms open with the plans they have");
    _popup_msg = PopupRow(event);
}

void TeachStartHandler::ShowPopup(const std::string& content)
{
    _popup_control->SetTitle(_popup_msg->title);
    _popup_control->SetContent(content);
    _popup_control->SetButton(PopupButton::Middle, _popup_msg->middle, [this] { Callback(0); });
}

// A true result means the course screen now owns the next step, so the caller must return without
// starting the term. With school years 1 to 3, grade 0 shows year 1 and comes back as Callback(1);
// grade 3 asks for year 4, which the table lacks, and the chain ends.
bool TeachStartHandler::PlanCourse(const Data::GradeInfo* grade_info, std::int32_t grade)
{
    const std::int32_t year = Base::WrapAdd(grade, 1);
    // A final-year class still there (its examination never held) has no year to be planned for.
    if (!grade_info || !_course_control || !Conf().StudentGrades.contains(year)) return false;
    _course_control->Show(year, Guard([this, year] { Callback(year); }));
    return true;
}

FirstTeachStartHandler::FirstTeachStartHandler(Engine::GameObject* panel, Data::SchoolInfo& school,
                                               IEventManager& manager, Engine::GameObject* course_panel)
    : TeachStartHandler(panel, school, manager, course_panel, "FirstTeachStart")
{}

// Walks the charge ratios of the current school level, so a student level without a ratio adds to
// neither count nor charge. With a fee of 2000, 10 students at ratio 100 and 20 at ratio 50 give
// 20,000 + 20,000 = 40,000 and a count of 30. A missing class yields zeros.
FirstTeachStartHandler::Charge FirstTeachStartHandler::CalcCharge(std::int32_t grade) const
{
    Charge result;
    const Data::GradeInfo* grade_info = _school_info.StudentInfo().GetGradeInfo(grade, false);
    if (!grade_info) return result;
    const std::int64_t fee = _school_info.EnrollInfo().EnrollCharge();
    for (const auto& [level, ratio] : Conf().SchoolLevels.Get(_school_info.Level())->charge_ratios) {
        const std::int32_t n = grade_info->GetLevelCount(level);
        result.charge = Base::SatAdd64(result.charge, LevelCharge(ratio, n, fee));
        result.count = Base::WrapAdd(result.count, n);
    }
    // Read from the class directly, not through the ratios, so these students are counted even
    // where their level is not charged.
    result.scount = grade_info->GetLevelCount(Param("StudentSLevel"));
    result.acount = grade_info->GetLevelCount(Param("StudentALevel"));
    return result;
}

void FirstTeachStartHandler::OnHandle(EventInfo&)
{
    // The sum builds up in a member that outlives the event, so without this reset a second
    // opening would add to the first one's tuition.
    _total_charge = 0;
    std::int32_t fresh = 0;
    Charge sum;
    // Key k is the year the class k - 1 is about to become.
    for (const auto& [k, row] : Conf().StudentGrades) {
        const Charge c = CalcCharge(Base::WrapSub(k, 1));
        _total_charge = Base::SatAdd64(_total_charge, c.charge);
        sum.count = Base::WrapAdd(sum.count, c.count);
        sum.scount = Base::WrapAdd(sum.scount, c.scount);
        sum.acount = Base::WrapAdd(sum.acount, c.acount);
        // Class 0 is the one about to become year 1, so its count is the number of newcomers; it
        // is also part of sum.count.
        if (k == 1) fresh = c.count;
    }
    const std::int32_t year = Year(_school_info);
    // The values are handed over by position, so their order must agree with the text of the popup
    // row. The two years name the school year now beginning: 2024 gives 2024 and 2025.
    ShowPopup(Base::Format(_popup_msg->content,
                           {year, Base::WrapAdd(year, 1), fresh, sum.count, _school_info.TeacherInfo().TotalCount(),
                            StudentLevelName("StudentSLevel"), sum.scount, StudentLevelName("StudentALevel"),
                            sum.acount, TeacherLevelName("TeacherSLevel"), TeachersAt(_school_info, "TeacherSLevel"),
                            TeacherLevelName("TeacherALevel"), TeachersAt(_school_info, "TeacherALevel"),
                            Base::CommonTool::ValueToCStr(_total_charge)}));
}

// Here grade is the class as it stands before the move up: Callback(0) plans class 0 for year 1,
// Callback(1) plans class 1 for year 2.
void FirstTeachStartHandler::Callback(std::int32_t grade)
{
    // A plan confirmed after its event has gone (the queue was reset) changes nothing more.
    if (!_event_info) return;
    if (PlanCourse(_school_info.StudentInfo().GetGradeInfo(grade, false), grade)) return;
    // Uses the sum worked out for the popup instead of a new calculation, so the player receives
    // the amount that was shown. These steps run once the chain has ended, which keeps the classes
    // at their old grades while the lookups above still depend on them.
    Command::Receive(_total_charge).Apply(_school_info);
    _school_info.TeachStart(true);
    Finish();
}

SecondTeachStartHandler::SecondTeachStartHandler(Engine::GameObject* panel, Data::SchoolInfo& school,
                                                 IEventManager& manager, Engine::GameObject* course_panel)
    : TeachStartHandler(panel, school, manager, course_panel, "SecondTeachStart")
{}

// Unlike CalcCharge, this takes the whole class, whether or not its levels are charged.
SecondTeachStartHandler::Count SecondTeachStartHandler::CalcCount(std::int32_t grade) const
{
    Count result;
    const Data::GradeInfo* grade_info = _school_info.StudentInfo().GetGradeInfo(grade, false);
    if (!grade_info) return result;
    result.count = grade_info->TotalCount();
    result.scount = grade_info->GetLevelCount(Param("StudentSLevel"));
    result.acount = grade_info->GetLevelCount(Param("StudentALevel"));
    return result;
}

// The classes already carry their year here, so key k is looked up as it is, without the shift by
// one of the first term. The calendar year is now the second half of the school year: 2025 gives
// 2024 and 2025.
void SecondTeachStartHandler::OnHandle(EventInfo&)
{
    Count sum;
    for (const auto& [k, row] : Conf().StudentGrades) {
        const Count c = CalcCount(k);
        sum.count = Base::WrapAdd(sum.count, c.count);
        sum.scount = Base::WrapAdd(sum.scount, c.scount);
        sum.acount = Base::WrapAdd(sum.acount, c.acount);
    }
    const std::int32_t year = Year(_school_info);
    ShowPopup(Base::Format(_popup_msg->content,
                           {Base::WrapSub(year, 1), year, sum.count, _school_info.TeacherInfo().TotalCount(),
                            StudentLevelName("StudentSLevel"), sum.scount, StudentLevelName("StudentALevel"),
                            sum.acount, TeacherLevelName("TeacherSLevel"), TeachersAt(_school_info, "TeacherSLevel"),
                            TeacherLevelName("TeacherALevel"), TeachersAt(_school_info, "TeacherALevel")}));
}

// The class looked up is grade + 1, the same number as the year PlanCourse will show: Callback(0)
// plans class 1 for year 1. Using grade itself, as the first term does, would test the wrong
// class.
void SecondTeachStartHandler::Callback(std::int32_t grade)
{
    if (!_event_info) return;
    if (PlanCourse(_school_info.StudentInfo().GetGradeInfo(Base::WrapAdd(grade, 1), false), grade)) return;
    // No tuition is applied in this term; the flag is what sets this start apart from the first
    // term's.
    _school_info.TeachStart(false);
    Finish();
}

// --- closings ---

TeachStopHandler::TeachStopHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager,
                                   const char* event)
    : CommonHandler(panel, school, manager)
{
    _popup_msg = PopupRow(event);
}

// Both closings name the school year by the calendar year in which it ends, so 2025 is shown as
// 2024 and 2025.
void TeachStopHandler::OnHandle(EventInfo&)
{
    const std::int32_t year = Year(_school_info);
    _popup_control->SetTitle(_popup_msg->title);
    _popup_control->SetContent(Base::Format(_popup_msg->content, {Base::WrapSub(year, 1), year}));
    _popup_control->SetButton(PopupButton::Middle, _popup_msg->middle, [this] { OnClick(); });
    // The timer and the button share OnClick, so the term is closed even if the player never
    // answers.
    _popup_control->SetClose([this] { OnClick(); }, kAutoClose);
}

void TeachStopHandler::OnClick()
{
    // Once per event, however the popup closes.
    if (!_event_info) return;
    _school_info.TeachStop();
    Finish();
}

FirstTeachStopHandler::FirstTeachStopHandler(Engine::GameObject* panel, Data::SchoolInfo& school,
                                             IEventManager& manager)
    : TeachStopHandler(panel, school, manager, "FirstTeachStop")
{}

SecondTeachStopHandler::SecondTeachStopHandler(Engine::GameObject* panel, Data::SchoolInfo& school,
                                               IEventManager& manager)
    : TeachStopHandler(panel, school, manager, "SecondTeachStop")
{}

} // namespace Velmora::Event
