/*
 * Spends growth points to raise teachers a level, or removes one teacher against a fee. Each
 * command judges a read-only school first, and its Change repeats none of those tests, so it
 * relies on a verdict that allowed it. Most is the shared limit: it joins the teachers present
 * with what Points can pay for, and Judge holds the count to it. Both commands keep a reference to
 * the level row, which must outlive them.
 */
#include "Scripts/Command/StaffCommands.h"

#include <algorithm>

#include "Scripts/Base/SafeMath.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Conf/TeachSubject.h"
#include "Scripts/Conf/TeacherLevel.h"
#include "Scripts/Data/CourseInfo.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/TeacherInfo.h"

namespace Velmora::Command {

std::int32_t PromoteTeachers::Points(const Data::SchoolInfo& school, std::int32_t subject)
{
    // Truncated toward zero; points past the integer range, either way, count as its end (a
    // plain conversion of those is undefined).
    return Base::ToInt32(school.TeacherInfo().GetTeachGrow(subject));
}

// With 250 points, a cost of 100 and 5 teachers at the level, the points pay for 2, so the result
// is 2.
std::int32_t PromoteTeachers::Most(const Data::SchoolInfo& school, std::int32_t subject,
                                   const Conf::TeacherLevel& level)
{
    // A cost of 0 promotes nobody; the 32-bit quotient wraps where it would overflow.
    return std::min(school.TeacherInfo().SubjectLevelCount(subject, level.level),
                    Base::WrapDiv(Points(school, subject), level.cost));
}

Verdict PromoteTeachers::Judge(const Data::SchoolInfo& school) const
{
    // A negative up_next is refused before the lookup, and a next level without a row is refused
    // too, because Change moves the teachers there.
    if (_level.up_next < 0 || !Conf::ConfManager::Instance().TeacherLevels.find(_level.up_next))
        return Verdict::Refuse(Refusal::StateError);
    if (_count < 1 || _count > Most(school, _subject, _level)) return Verdict::Refuse(Refusal::CountError);
    return Verdict::Allow();
}

void PromoteTeachers::Change(Data::SchoolInfo& school)
{
    // The count is at most points / cost, so the product fits.
    school.TeacherInfo().UpdTeachGrow(_subject, -static_cast<float>(_count * _level.cost));
    school.TeacherInfo().UpgradeTeachers(_level.level, _level.up_next, _subject, _count);
}

Verdict DismissTeacher::Judge(const Data::SchoolInfo& school) const
{
    const Data::TeacherInfo& teachers = school.TeacherInfo();
    const auto* subject = Conf::ConfManager::Instance().TeachSubjects.find(_subject);
    if (!subject) return Verdict::Refuse(Refusal::DataError, _level.fire_fee);
    // Past this test, a subject count of 1 means that the only teacher is the one being dismissed.
    if (teachers.SubjectLevelCount(_subject, _level.level) == 0)
        return Verdict::Refuse(Refusal::StateError, _level.fire_fee);
    // The running course is tested before the compulsory flag, so a subject that meets both
    // conditions answers TeacherLess1.
    if (teachers.SubjectCount(_subject) == 1) {
        if (school.Teach() && school.CourseInfo().HasCourse(_subject))
            return Verdict::Refuse(Refusal::TeacherLess1, _level.fire_fee);
        if ((*subject)->must == 1) return Verdict::Refuse(Refusal::TeacherLess2, _level.fire_fee);
    }
    return Verdict::Allow(_level.fire_fee);
}

void DismissTeacher::Change(Data::SchoolInfo& school)
{
    school.ChgTeacherFeel(_level.fire_feel);
    school.TeacherInfo().RemoveTeacher(_level.level, _subject);
}

} // namespace Velmora::Command
