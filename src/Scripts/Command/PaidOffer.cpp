#include "Scripts/Command/PaidOffer.h"

#include "Scripts/Data/SchoolInfo.h"

namespace Velmora::Command {

Verdict PaidOffer::Judge(const Data::SchoolInfo&) const { return Verdict::Allow(_price); }

void PaidOffer::Change(Data::SchoolInfo& school)
{
    // A negative repute gain adds nothing: IncreaseRepute refuses it.
    school.IncreaseRepute(_gain.repute);
    school.ChgStudentFeel(_gain.student_feel);
    school.ChgTeacherFeel(_gain.teacher_feel);
}

} // namespace Velmora::Command
