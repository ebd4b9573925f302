/*
 * Tells the player which students move up or down a study level, and carries out the moves when
 * the popup closes. The event holds a list of moves, which is read twice: OnHandle sums it for the
 * text, and OnClick applies it entry by entry. One class serves both directions, with a StudyMove
 * supplying the event name, the phrase and the level columns. Faults in the list are logged and do
 * not keep the event open.
 */
#include "Scripts/Event/StudyWorkHandler.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "Engine/Log.h"
#include "Scripts/Base/OrderedMap.h"
#include "Scripts/Base/SafeMath.h"
#include "Scripts/Base/TextFormat.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/GradeInfo.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/StudentInfo.h"
#include "Scripts/PopupControl.h"

namespace Velmora::Event {

namespace {

// The two member pointers choose the columns of the level row: where the students go, and how many
// points each move costs.
constexpr StudyMove kRise{"StudyUpWork", "学生上升到", &Conf::StudentLevel::up_next, &Conf::StudentLevel::up_limit};
constexpr StudyMove kFall{"StudyDownWork", "学生下降到", &Conf::StudentLevel::down_next,
                          &Conf::StudentLevel::down_limit};

// One entry of the event's list.
struct Entry {
    std::int32_t grade = 0;
    std::int32_t level = 0;
    std::int32_t skill = 0;
    std::int32_t count = 1;
};

// Throws on a missing key, and the callers' catch turns the message into a log line.
std::int32_t Need(const Base::Value& entry, const char* key)
{
    const Base::Value* value = Base::Find(entry, key);
    if (!value) throw std::runtime_error(std::string("a move has no \"") + key + "\"");
    return Base::ValueToInt32(*value);
}

Entry Read(const Base::Value& entry)
{
    // Grade, level and skill are required; an entry without a count stands for one student.
    Entry e{Need(entry, "grade"), Need(entry, "level"), Need(entry, "skill"), 1};
    if (const Base::Value* count = Base::Find(entry, "count")) e.count = Base::ValueToInt32(*count);
    // A restored list could say otherwise; spending for nobody would hand out points.
    if (e.count < 1) throw std::runtime_error("a move of " + std::to_string(e.count) + " students");
    return e;
}

// The result refers into the event's arguments, so info must outlive the loop over it.
const Base::List& Moves(const EventInfo& info)
{
    const Base::Value* list = Base::Find(info.Args(), "info");
    if (!list || !list->is_array()) throw std::runtime_error("\"info\" is not a list of moves");
    return *list;
}

void LogFault(const char* event, const std::exception& ex)
{
    Engine::Log(Engine::LogLevel::Error, std::string(event) + ": " + ex.what());
}

} // namespace

StudyWorkHandler::StudyWorkHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager,
                                   const StudyMove& move)
    : CommonHandler(panel, school, manager), _move(move)
{
    _popup_msg = PopupRow(move.event);
}

const Conf::StudentLevel& StudyWorkHandler::Target(const Conf::StudentLevel& level) const
{
    return *Conf().StudentLevels.Get(level.*_move.target);
}

void StudyWorkHandler::OnHandle(EventInfo& info)
{
    // Counts by level, the levels in the order of their first entry. A broken entry ends the
    // sums; the text still tells the moves summed before it.
    Base::OrderedMap<std::int32_t, std::int32_t> counts;
    try {
        for (const Base::Value& value : Moves(info)) {
            const Entry e = Read(value);
            // Grade and skill play no part in the text: entries of 2 at level 1, 1 at level 2 and
            // 3 at level 1 give 5 for level 1 and 1 for level 2.
            counts[e.level] = Base::WrapAdd(counts[e.level], e.count);
        }
    } catch (const std::exception& ex) {
        LogFault(_move.event, ex);
    }
    std::string text;
    // A separate try, so a level missing from the table costs only the rest of the text and the
    // popup still gets its title, content and buttons.
    try {
        for (const auto& [level, count] : counts) {
            const Conf::StudentLevel& row = *Conf().StudentLevels.Get(level);
            text += std::to_string(count) + "名" + row.name + _move.phrase + Target(row).name + "、";
        }
        // The last enumeration comma becomes the full stop.
        const std::string comma = "、";
        // An empty list leaves no comma to replace. The mark takes several bytes in UTF-8, hence
        // size() and not 1.
        if (text.ends_with(comma)) text.replace(text.size() - comma.size(), comma.size(), "。");
    } catch (const std::exception& ex) {
        LogFault(_move.event, ex);
    }
    _popup_control->SetTitle(_popup_msg->title);
    _popup_control->SetContent(Base::Format(_popup_msg->content, {text}));
    _popup_control->SetButton(PopupButton::Middle, _popup_msg->middle, [this] { OnClick(); });
    // The automatic close leads to the same method as the button, so the moves are applied even if
    // the player does nothing.
    _popup_control->SetClose([this] { OnClick(); }, kAutoClose);
}

void StudyWorkHandler::OnClick()
{
    // Without an event there is nothing to apply and nothing to finish.
    if (!_event_info) return;
    try {
        const Data::StudentInfo& students = _school_info.StudentInfo();
        for (const Base::Value& value : Moves(*_event_info)) {
            const Entry e = Read(value);
            const Conf::StudentLevel& level = *Conf().StudentLevels.Get(e.level);
            // Both rows are looked up before the class is touched, so an unknown level throws
            // before this entry changes anything.
            const Conf::StudentLevel& target = Target(level);
            // A class that left since the move was posted is passed over.
            Data::GradeInfo* grade_info = students.GetGradeInfo(e.grade, false);
            if (!grade_info) continue;
            // The points are spent also when the class no longer has the students.
            grade_info->UpgradeStudent(e.level, target.level, static_cast<Data::StudentSkill>(e.skill), e.count);
            // The price comes from the level being left: 3 students at a limit of 20 spend 60
            // points.
            grade_info->UseStudyPoint(e.level, static_cast<float>(Base::WrapMul(e.count, level.*_move.limit)));
        }
    } catch (const std::exception& ex) {
        // Moves applied before the faulty entry stay, and those after it are dropped.
        LogFault(_move.event, ex);
    }
    // Outside the try, so a broken list still ends the event.
    Finish();
}

StudyUpWorkHandler::StudyUpWorkHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager)
    : StudyWorkHandler(panel, school, manager, kRise)
{}

StudyDownWorkHandler::StudyDownWorkHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager)
    : StudyWorkHandler(panel, school, manager, kFall)
{}

} // namespace Velmora::Event
