/*
 * Lists, per subject, the teachers employed and those due to retire at the next retirement month.
 * ShowData first settles which year that month falls in, then uses this year for both the heading
 * and the counts, so the two agree.
 */
#include "Scripts/TretireControl.h"

#include <string>

#include "Engine/ComponentType.h"
#include "Engine/Text.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/TeacherInfo.h"
#include "Scripts/ListControl.h"
#include "Scripts/StageManager.h"

void TretireControl::Declare(Engine::FieldList& f)
{
    ListScreen::Declare(f);
    f.Add("PromptText", &TretireControl::PromptText);
}

void TretireControl::ShowData()
{
    const auto& conf = Velmora::Conf::ConfManager::Instance();
    const std::int32_t month = conf.SchoolParam("RetireMonth");
    const ::TimeManager& clock = StageManager::Instance->TimeManager();
    // Once this year's retirement month is past, the next one is next year's.
    const bool next_year = month < clock.CurrentMonth();
    // With retirement in month 6, a current month of 6 still gives this year, while month 7 gives
    // the next one.
    const std::int32_t year = clock.CurrentYear() + (next_year ? 1 : 0);
    PromptText->SetText(std::string(next_year ? "明年" : "今年") + std::to_string(month) + "月底教师退休情况如下");
    const Velmora::Data::TeacherInfo& teachers = StageManager::Instance->SchoolInfo().TeacherInfo();
    ListControl->LoadData([&](std::int32_t& index, float& height) {
        for (const auto& [id, subject] : conf.TeachSubjects) {
            Engine::GameObject* row = Row(index, "Prefab/TretireItem");
            SetCell(row, 0, subject->name);
            SetCell(row, 1, std::to_string(teachers.SubjectCount(id)));
            // The count is asked for the computed year, which need not be the current one.
            SetCell(row, 2, std::to_string(teachers.RetireSCount(id, year)));
            ShowRow(row, index, height);
        }
    });
}
