/*
 * Fills a screen with one numbered row per achievement of the school whose count is above zero.
 * ShowData walks the configuration tables in a fixed order, looks up each entry's count in the
 * student data, and passes name and count to a local helper that builds the row. The final row
 * index then decides whether the list or the prompt is visible.
 */
#include "Scripts/AchieveControl.h"

#include <string>

#include "Engine/ComponentType.h"
#include "Engine/GameObject.h"
#include "Engine/Text.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/StudentInfo.h"
#include "Scripts/ListControl.h"
#include "Scripts/StageManager.h"

namespace {

// Every graduated class and every current one.
constexpr std::int32_t kAllYears = -1;

} // namespace

void AchieveControl::Declare(Engine::FieldList& f)
{
    ListScreen::Declare(f);
    f.Add("PromptText", &AchieveControl::PromptText);
}

void AchieveControl::ShowData()
{
    const auto& conf = Velmora::Conf::ConfManager::Instance();
    const Velmora::Data::StudentInfo& students = StageManager::Instance->SchoolInfo().StudentInfo();
    std::int32_t shown = 0;
    ListControl->LoadData([&](std::int32_t& index, float& height) {
        auto add = [&](const std::string& name, std::int32_t count) {
            // Skipped entries take no number: counts 3, 0 and 2 give rows numbered 1 and 2.
            if (count <= 0) return;
            Engine::GameObject* row = Row(index, "Prefab/AchieveItem");
            SetCell(row, 0, std::to_string(index + 1));
            SetCell(row, 1, name);
            SetCell(row, 2, std::to_string(count));
            ShowRow(row, index, height);
        };
        add("高考状元", students.GetTotalFirst(kAllYears));
        for (const auto& [id, univ] : conf.StudentUnivs) add(univ->name, students.GetTotalUniv(id, kAllYears));
        for (const auto& [id, medal] : conf.StudentMedals) add(medal->name, students.MedalData().GetCount(id));
        // A story has no count, so its presence becomes 1 or 0 to pass through the same filter.
        for (const auto& [id, story] : conf.StudentStorys) add(story->name, students.StoryData().IsExist(id) ? 1 : 0);
        for (const auto& [id, ctest] : conf.StudentCtests)
            add(ctest->name + ctest->vice, students.GetTotalCtest(id, kAllYears));
        // Read right after LoadData, so the callback has to run before that call returns.
        shown = index;
    });
    ListControl->gameObject()->SetActive(shown > 0);
    PromptText->gameObject()->SetActive(shown == 0);
}
