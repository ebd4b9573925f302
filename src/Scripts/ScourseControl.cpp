#include "Scripts/ScourseControl.h"

#include <string>

#include "Engine/ComponentType.h"
#include "Engine/GameObject.h"
#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/CourseInfo.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/GradeTabs.h"
#include "Scripts/ListControl.h"
#include "Scripts/StageManager.h"

namespace {

// The effect id of the student pressure a lesson produces.
constexpr int kPressEffect = 1;

} // namespace

void ScourseControl::Declare(Engine::FieldList& f)
{
    ListScreen::Declare(f);
    f.Add("ChoseColor", &ScourseControl::ChoseColor);
    f.Add("PromptPanel", &ScourseControl::PromptPanel);
    f.Add("MsgPanel", &ScourseControl::MsgPanel);
    f.Add("UpPanel", &ScourseControl::UpPanel);
}

void ScourseControl::ShowData()
{
    MsgPanel->SetActive(false);
    UpPanel->SetActive(true);
    const GradeTabs::Choice first =
        GradeTabs::Build(UpPanel->GetChild(0), [this](std::int32_t grade, Engine::GameObject* tab) { OnButtonClick(grade, tab); });
    const bool none = first.tab == nullptr;
    MsgPanel->SetActive(none);
    PromptPanel->SetActive(none);
    ListControl->gameObject()->SetActive(!none);
    if (!none) OnButtonClick(first.grade, first.tab);
}

void ScourseControl::OnButtonClick(std::int32_t grade, Engine::GameObject* tab)
{
    GradeTabs::Tint(UpPanel->GetChild(0), tab, ChoseColor);
    const Velmora::Data::CourseInfo& courses = StageManager::Instance->SchoolInfo().CourseInfo();
    bool any = false;
    ListControl->LoadData([&](std::int32_t& index, float& height) {
        for (const auto& [id, subject] : Velmora::Conf::ConfManager::Instance().TeachSubjects) {
            const std::int32_t lessons = courses.GetCourse(grade, id);
            if (lessons <= 0) continue;
            Engine::GameObject* row = Row(index, "Prefab/ScourseItem");
            SetCell(row, 0, subject->name);
            SetCell(row, 1, std::to_string(lessons));
            SetCell(row, 2, Velmora::Base::FloatText(subject->GetEffect(kPressEffect) * static_cast<float>(lessons)));
            ShowRow(row, index, height);
            any = true;
        }
    });
    PromptPanel->SetActive(!any);
}
