/*
 * Turns the children of a container into class tabs and colours the chosen one. Build decides
 * which children show, labels them and wires their clicks; its answer gives the caller a tab to
 * open first. Tint looks only at the children that are active, so it belongs after Build.
 */
#include "Scripts/GradeTabs.h"

#include "Engine/Button.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/StudentInfo.h"
#include "Scripts/ListScreen.h"
#include "Scripts/StageManager.h"

namespace GradeTabs {

namespace {

// The tabs that stand for a class year; later children of the container are never used.
constexpr int kGradeTabs = 3;

} // namespace

Choice Build(Engine::GameObject* container,
             const std::function<void(std::int32_t grade, Engine::GameObject* tab)>& choose)
{
    const auto& students = StageManager::Instance->SchoolInfo().StudentInfo();
    Choice first;
    for (int i = 0; i < container->childCount(); ++i) {
        Engine::GameObject* tab = container->GetChild(i);
        auto* button = tab->GetComponent<Engine::Button>();
        if (button) button->onClick.RemoveAllListeners();
        // Children 0, 1 and 2 give 3, 2 and 1; child 3 would give 0, which the kGradeTabs test
        // stops before GetGradeInfo is asked.
        const std::int32_t grade = 3 - i;
        const bool shown = i < kGradeTabs && button && students.GetGradeInfo(grade, false);
        tab->SetActive(shown);
        if (!shown) continue;
        ListRows::SetCell(tab, 0, Velmora::Conf::ConfManager::Instance().StudentGrades.Get(grade)->name);
        // Captured by value, because the listener outlives both this loop and the reference
        // choose.
        button->onClick.AddListener([choose, grade, tab] { choose(grade, tab); });
        if (!first.tab) first = {tab, grade};
    }
    return first;
}

void Tint(Engine::GameObject* container, const Engine::GameObject* chosen, Engine::Color chose)
{
    for (int i = 0; i < container->childCount(); ++i) {
        Engine::GameObject* tab = container->GetChild(i);
        if (!tab->activeSelf()) continue;
        if (auto* image = tab->GetComponent<Engine::Image>())
            image->color = tab == chosen ? chose : Engine::Color::White();
    }
}

} // namespace GradeTabs
