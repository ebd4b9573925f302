/*
 * Fills the list with one row for each configured subject that the given grade is taught, and
 * reports whether there was any. The lesson counts come from the school, the names and effects
 * from the configuration.
 */
#include "Scripts/ScourseControl.h"

#include <string>

#include "Engine/ComponentType.h"
#include "Engine/GameObject.h"
#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/CourseInfo.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/ListControl.h"
#include "Scripts/StageManager.h"

namespace {

// The effect id of the student pressure a lesson produces.
constexpr int kPressEffect = 1;

} // namespace

void ScourseControl::Declare(Engine::FieldList& f) { GradeTabScreen::Declare(f); }

bool ScourseControl::ListGrade(std::int32_t grade)
{
    const Velmora::Data::CourseInfo& courses = StageManager::Instance->SchoolInfo().CourseInfo();
    // Set inside the filler and returned after LoadData, so the filler must have run by then.
    bool any = false;
    ListControl->LoadData([&](std::int32_t& index, float& height) {
        for (const auto& [id, subject] : Velmora::Conf::ConfManager::Instance().TeachSubjects) {
            const std::int32_t lessons = courses.GetCourse(grade, id);
            // A subject without lessons gets no row and does not count for the result.
            if (lessons <= 0) continue;
            Engine::GameObject* row = Row(index, "Prefab/ScourseItem");
            SetCell(row, 0, subject->name);
            SetCell(row, 1, std::to_string(lessons));
            // The effect is per lesson: 1.5 with 4 lessons shows the value 6.
            SetCell(row, 2, Velmora::Base::FloatText(subject->GetEffect(kPressEffect) * static_cast<float>(lessons)));
            ShowRow(row, index, height);
            any = true;
        }
    });
    return any;
}
