/*
 * Compares, subject by subject, the students the teachers can serve with those the lessons expect.
 * ShowItem turns the gap into whole teachers and lets SupplyVerdict choose the word, using a limit
 * from the school parameters.
 */
#include "Scripts/TstateControl.h"

#include <string>

#include "Scripts/Base/SafeMath.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/CourseInfo.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/TeacherInfo.h"
#include "Scripts/ListControl.h"
#include "Scripts/StageManager.h"
#include "Scripts/SupplyVerdict.h"

using Velmora::Base::WrapDiv;

void TstateControl::ShowData()
{
    ListControl->LoadData([this](std::int32_t& index, float& height) { ShowItem(index, height); });
}

void TstateControl::ShowItem(std::int32_t& index, float& height)
{
    const auto& conf = Velmora::Conf::ConfManager::Instance();
    const Velmora::Data::SchoolInfo& school = StageManager::Instance->SchoolInfo();
    const std::int32_t per_teacher = conf.SchoolParam("TeachACount");
    const std::int32_t limit = conf.SchoolParam("TeacherDifLimit");
    for (const auto& [id, subject] : conf.TeachSubjects) {
        Engine::GameObject* row = Row(index, "Prefab/TstateItem");
        const std::int32_t capacity = school.TeacherInfo().SubjectTeachCount(id);
        const std::int32_t demand = school.CourseInfo().CourseExpect(id);
        SetCell(row, 0, subject->name);
        SetCell(row, 1, std::to_string(school.TeacherInfo().SubjectCount(id)));
        SetCell(row, 2, std::to_string(capacity));
        // A negative expectation means there is no figure to compare with, so both it and the
        // verdict read as unknown.
        if (demand < 0) {
            SetCell(row, 3, "未知");
            SetCell(row, 4, "未知");
        } else {
            // Both counts are non-negative here, so the gap cannot overflow.
            const std::int32_t gap = capacity >= demand ? capacity - demand : demand - capacity;
            // A gap of 900 with stu_ratio 30 and per_teacher 10 gives 30, then 3 units; with a
            // limit of 2 that is beyond the limit. A gap of 899 gives 29, then 2, which is within
            // it.
            const std::int32_t units = WrapDiv(WrapDiv(gap, subject->stu_ratio), per_teacher);
            SetCell(row, 3, std::to_string(demand));
            SetCell(row, 4, SupplyVerdict(capacity < demand, units, limit));
        }
        ShowRow(row, index, height);
    }
}
