/*
 * Hiring and declining both hand the channel to HanleEmploy; hiring also charges the candidate's
 * price and adds one teacher or a group.
 */
#include "Scripts/Command/HireCandidate.h"

#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/TeacherInfo.h"

namespace Velmora::Command {

Verdict HireCandidate::Judge(const Data::SchoolInfo&) const { return Verdict::Allow(_candidate.price); }

void HireCandidate::Change(Data::SchoolInfo& school)
{
    Data::TeacherInfo& teachers = school.TeacherInfo();
    teachers.HanleEmploy(_candidate.channel);
    // The group flag alone picks the branch; a count set on a single hire has no effect.
    if (_candidate.group) teachers.AppendTeachers(_candidate.level, _candidate.subject, _candidate.count);
    else teachers.AppendTeacher(_candidate.level, _candidate.subject, _candidate.birth);
}

void DeclineCandidate::Change(Data::SchoolInfo& school) { school.TeacherInfo().HanleEmploy(_channel); }

} // namespace Velmora::Command
