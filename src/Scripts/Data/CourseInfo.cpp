/*
 * Holds a lesson plan for each class and derives effects and expected student numbers from the
 * plans. ForLessons pairs each plan entry with its subject's table row, and both effect methods
 * multiply the row's values by the lessons that Capped lets count. ForLessons dereferences the row
 * without a test, which is why loading first passes every subject through RequireSubjects.
 */
#include "Scripts/Data/CourseInfo.h"

#include <algorithm>
#include <string>

#include "Scripts/Base/HashCodeTool.h"
#include "Scripts/Base/SafeMath.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/SavedForm.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/StudentInfo.h"

namespace Velmora::Data {

namespace {

// The lessons that count for effect id: StudyTime1..8 are capped by study_max, TeachTime1..14 by
// teach_max; the family totals and the last subject of each family are not.
std::int32_t Capped(const Conf::TeachSubject& row, std::int32_t lessons, std::int32_t id)
{
    // With 7 lessons and a study_max of 5, a StudyTime effect counts 5 lessons while an uncapped
    // effect counts all 7. The tests are ranges, so an id placed between the first and the last of
    // a family is capped as well.
    if (id >= Conf::EffectType::StudyTime1 && id <= Conf::EffectType::StudyTime8)
        return std::min(lessons, row.study_max);
    if (id >= Conf::EffectType::TeachTime1 && id <= Conf::EffectType::TeachTime14)
        return std::min(lessons, row.teach_max);
    return lessons;
}

} // namespace

bool CourseInfo::HasExist(std::int32_t grade) const
{
    auto it = _course_dict.find(grade);
    // A stored but empty plan counts as none, so a class confirmed without subjects has no plan to
    // refer to.
    return it != _course_dict.end() && !it->second.empty();
}

bool CourseInfo::HasCourse(std::int32_t subject) const
{
    for (const auto& [grade, plan] : _course_dict) {
        auto it = plan.find(subject);
        // An entry with 0 lessons does not make the subject taught.
        if (it != plan.end() && it->second >= 1) return true;
    }
    return false;
}

std::int32_t CourseInfo::GetCourse(std::int32_t grade, std::int32_t subject) const
{
    auto it = _course_dict.find(grade);
    if (it == _course_dict.end()) return 0;
    auto lessons = it->second.find(subject);
    return lessons != it->second.end() ? lessons->second : 0;
}

// Replaces the class's whole plan, so subjects absent from the new one are dropped. The overload
// below changes a single entry and creates the plan if the class has none.
void CourseInfo::SetCourse(std::int32_t grade, const Plan& course_dict) { _course_dict[grade] = course_dict; }

void CourseInfo::SetCourse(std::int32_t grade, std::int32_t subject, std::int32_t count)
{
    _course_dict[grade][subject] = count;
}

template <typename Fn>
void CourseInfo::ForLessons(std::int32_t grade, Fn fn) const
{
    auto it = _course_dict.find(grade);
    // A class without a plan yields no calls, so its effects sum to 0.
    if (it == _course_dict.end()) return;
    for (const auto& [subject, lessons] : it->second) fn(*Conf().TeachSubjects.Get(subject), lessons);
}

float CourseInfo::GetEffect(std::int32_t grade, std::int32_t id) const
{
    float sum = 0.0f;
    ForLessons(grade, [&](const Conf::TeachSubject& row, std::int32_t lessons) {
        // A value of 0.5 with 7 lessons capped at 5 adds 2.5.
        sum = sum + row.GetEffect(id) * static_cast<float>(Capped(row, lessons, id));
    });
    return sum;
}

void CourseInfo::CollectEffects(std::int32_t grade, EffectSums& sums) const
{
    ForLessons(grade, [&](const Conf::TeachSubject& row, std::int32_t lessons) {
        sums.AddRow(row,
                    [&](std::int32_t id, float value) { return value * static_cast<float>(Capped(row, lessons, id)); });
    });
}

std::int32_t CourseInfo::CourseExpect(std::int32_t id) const
{
    const auto& subject = *Conf().TeachSubjects.Get(id);
    // Compulsory subjects serve every student, whatever the plans and the term.
    if (subject.must != 0) return School().StudentInfo().ExpectCount();
    // -1 keeps this case apart from 0, which means that no students are expected from the plans.
    if (!School().Teach()) return -1;
    std::int32_t total = 0;
    for (const auto& [grade, plan] : _course_dict) {
        auto it = plan.find(id);
        // A class counts in full from its first lesson, however many it has: classes of 40 and 35
        // students that take the subject give 75.
        if (it != plan.end() && it->second >= 1)
            total = Base::WrapAdd(total, School().StudentInfo().GradeCount(grade, false));
    }
    return total;
}

namespace {

// Every subject of a plan is looked up in the tables on every term day.
void RequireSubjects(const CourseInfo::Plan& plan)
{
    for (const auto& [subject, lessons] : plan) SavedForm::RequireRow(Conf().TeachSubjects, subject, "course subject");
}

} // namespace

void CourseInfo::Init(const Base::Table* table)
{
    Reset();
    if (table == nullptr) return;
    // An earlier form held one plan for all classes under "course"; it wins over per-class members.
    if (const Base::Value* shared = Base::Find(*table, "course")) {
        Plan plan;
        Base::HashCodeTool::Decode(shared->is_object() ? shared : nullptr, plan);
        RequireSubjects(plan);
        // Each class receives its own copy, so a later SetCourse for one leaves the others
        // unchanged.
        for (const auto& row : Conf().StudentGrade2s) _course_dict[row->grade] = plan;
        return;
    }
    // Only classes the tables know get a plan.
    for (const auto& row : Conf().StudentGrade2s) {
        const Base::Value* member = Base::Find(*table, std::to_string(row->grade));
        // A class missing from the save gets no entry at all, so HasExist stays false for it.
        if (member == nullptr) continue;
        Plan& plan = _course_dict[row->grade];
        Base::HashCodeTool::Decode(member->is_object() ? member : nullptr, plan);
        RequireSubjects(plan);
    }
}

void CourseInfo::Pack(Base::JsonWriter& out) const
{
    // The class number is the member's key, which is the form Init looks up when loading.
    out.IntKeyed(_course_dict, [&](const Plan& plan) { Base::HashCodeTool::Write(out, plan); });
}

} // namespace Velmora::Data
