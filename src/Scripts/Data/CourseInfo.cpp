#include "Scripts/Data/CourseInfo.h"

#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/StudentInfo.h"

namespace Velmora::Data {

std::int32_t CourseInfo::CourseExpect(std::int32_t id) const
{
    const auto& subject = *Conf::ConfManager::Instance().TeachSubjects.Get(id);
    // Compulsory subjects serve every student, whatever the plans and the term.
    if (subject.must != 0) return School().StudentInfo().ExpectCount();
    if (!School().Teach()) return -1;
    // Without plans no class takes the subject.
    return 0;
}

} // namespace Velmora::Data
