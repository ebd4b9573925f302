/*
 * Fills a reference table of teacher levels for the subject chosen on the left. ShowData builds
 * the subject rows and then calls OnSubjectClick for the first one itself, so the right list has
 * content before anything is pressed. ShowRightData takes its numbers from the configuration
 * tables alone, not from the school being played.
 */
#include "Scripts/ThelpControl.h"

#include <string>

#include "Engine/Button.h"
#include "Engine/ComponentType.h"
#include "Engine/GameObject.h"
#include "Scripts/Base/SafeMath.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/GradeTabs.h"
#include "Scripts/ListControl.h"
#include "Scripts/ListScreen.h"

using Velmora::Conf::ConfManager;

void ThelpControl::Declare(Engine::FieldList& f)
{
    ScreenControl::Declare(f);
    f.Add("ChoseColor", &ThelpControl::ChoseColor);
    f.Add("LeftList", &ThelpControl::LeftList);
    f.Add("RightList", &ThelpControl::RightList);
}

void ThelpControl::ShowData()
{
    // Both are set inside the callback and read right after LoadData, so LoadData must have run it
    // by the time it returns. With no subjects, first stays null and the right list is left as it
    // was.
    Engine::GameObject* first = nullptr;
    std::int32_t first_subject = 0;
    LeftList->LoadData([&](std::int32_t& index, float& height) {
        for (const auto& [id, subject] : ConfManager::Instance().TeachSubjects) {
            Engine::GameObject* row = ListRows::Row(*LeftList, index, "Prefab/ThelpItem1");
            ListRows::SetCell(row, 0, subject->name);
            auto* button = row->GetComponent<Engine::Button>();
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([this, row, id = id] { OnSubjectClick(id, row); });
            if (!first) {
                first = row;
                first_subject = id;
            }
            ListRows::ShowRow(row, index, height);
        }
    });
    if (first) OnSubjectClick(first_subject, first);
}

void ThelpControl::OnSubjectClick(std::int32_t subject, Engine::GameObject* row)
{
    GradeTabs::Tint(LeftList->gameObject(), row, ChoseColor);
    ShowRightData(subject);
}

void ThelpControl::ShowRightData(std::int32_t subject)
{
    const auto& conf = ConfManager::Instance();
    const auto* subject_row = conf.TeachSubjects.find(subject);
    if (!subject_row) return;
    const std::int32_t ratio = (*subject_row)->stu_ratio;
    RightList->LoadData([&](std::int32_t& index, float& height) {
        for (const auto& [key, level] : conf.TeacherLevels) {
            Engine::GameObject* row = ListRows::Row(*RightList, index, "Prefab/ThelpItem2");
            ListRows::SetCell(row, 0, level->name);
            // A subject ratio of 2 and a level stu_count of 30 show 60 students.
            ListRows::SetCell(row, 1, std::to_string(Velmora::Base::WrapMul(ratio, level->stu_count)));
            // A negative up_next marks a level with no next one, so its cost would mean nothing
            // and a text replaces it.
            ListRows::SetCell(row, 2, level->up_next < 0 ? std::string("不能提升") : std::to_string(level->cost));
            ListRows::ShowRow(row, index, height);
        }
    });
}
