/*
 * Shows student counts for the whole school or one class, chosen on the left and listed on the
 * right. ShowData rebuilds the class buttons and then selects the whole school. Each choice, by
 * click or by code, passes through OnGradeClick, which tints the button and has ShowRightData
 * refill the right list. A grade of -1 stands for the whole school throughout, while 0 is a real
 * class.
 */
#include "Scripts/SdetailControl.h"

#include <string>

#include "Engine/Button.h"
#include "Engine/ComponentType.h"
#include "Engine/GameObject.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/StudentInfo.h"
#include "Scripts/GradeTabs.h"
#include "Scripts/ListControl.h"
#include "Scripts/ListScreen.h"
#include "Scripts/StageManager.h"

using Velmora::Conf::ConfManager;

namespace {

const Velmora::Data::StudentInfo& Students() { return StageManager::Instance->SchoolInfo().StudentInfo(); }

} // namespace

void SdetailControl::Declare(Engine::FieldList& f)
{
    ScreenControl::Declare(f);
    f.Add("ChoseColor", &SdetailControl::ChoseColor);
    f.Add("TotalButton", &SdetailControl::TotalButton);
    f.Add("LeftList", &SdetailControl::LeftList);
    f.Add("RightList", &SdetailControl::RightList);
}

void SdetailControl::Awake()
{
    ScreenControl::Awake();
    // Added once here and not in ShowData, which runs on every Show and would pile up listeners on
    // this lasting button.
    TotalButton->onClick.AddListener([this] { OnGradeClick(-1, TotalButton->gameObject()); });
}

void SdetailControl::ShowData()
{
    const auto& conf = ConfManager::Instance();
    LeftList->LoadData([&](std::int32_t& index, float& height) {
        auto add = [&](std::int32_t grade, const std::string& name) {
            Engine::GameObject* row = ListRows::Row(*LeftList, index, "Prefab/SdetailItem1");
            ListRows::SetCell(row, 0, name);
            auto* button = row->GetComponent<Engine::Button>();
            // Cleared first, so a row used in an earlier fill does not also open the grade it
            // stood for then.
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([this, grade, row] { OnGradeClick(grade, row); });
            ListRows::ShowRow(row, index, height);
        };
        const auto& grades = conf.StudentGrade2s;
        // Walked backwards, so configured grades 1, 2, 3 are listed as 3, 2, 1; a grade without a
        // class gets no button.
        for (auto it = grades.rbegin(); it != grades.rend(); ++it)
            if (Students().GetGradeInfo((*it)->grade, false))
                add((*it)->grade, conf.StudentGrades.Get((*it)->grade)->name);
        // Grade 0 has its own label here and comes last, if that class exists.
        if (Students().GetGradeInfo(0, false)) add(0, "新生");
    });
    // Every opening starts with the whole school, whatever was chosen on the last visit.
    OnGradeClick(-1, TotalButton->gameObject());
}

void SdetailControl::OnGradeClick(std::int32_t grade, Engine::GameObject* button)
{
    // The whole-school button stands beside the list, so every class button turns white.
    GradeTabs::Tint(LeftList->gameObject(), button, ChoseColor);
    ShowRightData(grade);
}

void SdetailControl::ShowRightData(std::int32_t grade)
{
    // The test is below zero, not zero or below, because grade 0 must show its own class.
    const bool whole = grade < 0;
    RightList->LoadData([&](std::int32_t& index, float& height) {
        auto add = [&](const std::string& name, std::int32_t count) {
            Engine::GameObject* row = ListRows::Row(*RightList, index, "Prefab/SdetailItem2");
            ListRows::SetCell(row, 0, name);
            ListRows::SetCell(row, 1, std::to_string(count));
            ListRows::ShowRow(row, index, height);
        };
        // The total takes the first row, and the configured levels follow, including those with no
        // students.
        add("总和", whole ? Students().TotalCount1() : Students().GradeCount(grade, true));
        for (const auto& [level, row] : ConfManager::Instance().StudentLevels)
            add(row->name, whole ? Students().LevelCount(level, true) : Students().GradeLevelCount(grade, level, true));
    });
}
