/*
 * Lists the graduated classes with their admission rates and best score. ShowData walks the entry
 * years and calls ShowItem for those with a recorded, non-empty class; ShowItem sums the
 * admissions and writes one row. List and prompt exclude each other, depending on whether there is
 * any history.
 */
#include "Scripts/PastControl.h"

#include <string>

#include "Engine/ComponentType.h"
#include "Engine/GameObject.h"
#include "Engine/Text.h"
#include "Scripts/Base/TextFormat.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/GradeInfo.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/StudentInfo.h"
#include "Scripts/ListControl.h"
#include "Scripts/StageManager.h"

void PastControl::Declare(Engine::FieldList& f)
{
    ListScreen::Declare(f);
    f.Add("PromptText", &PastControl::PromptText);
}

void PastControl::ShowData()
{
    const auto& history = StageManager::Instance->SchoolInfo().StudentInfo().HisDict();
    ListControl->gameObject()->SetActive(!history.empty());
    PromptText->gameObject()->SetActive(history.empty());
    // The classes by entry year, newest first; a class that entered in the last three years
    // cannot have graduated yet.
    const std::int32_t newest = StageManager::Instance->TimeManager().CurrentYear() - 3;
    // Capturing by reference is sound because LoadData runs the filler before it returns. It also
    // runs for an empty history, which hides the rows of an earlier fill.
    ListControl->LoadData([&](std::int32_t& index, float& height) {
        // In year 10 the walk goes from 7 down to 1; up to year 3 it does not run at all.
        for (std::int32_t year = newest; year >= 1; --year) {
            const auto it = history.find(year);
            // The count test also protects the divisions in ShowItem, which use it as the divisor.
            if (it != history.end() && it->second->TotalCount() > 0) ShowItem(index, height, year, *it->second);
        }
    });
}

void PastControl::ShowItem(std::int32_t& index, float& height, std::int32_t year, const Velmora::Data::GradeInfo& grade)
{
    const Velmora::Data::HTestData& test = grade.HTestData();
    std::int64_t benke = 0, yiben = 0, zhongben = 0;
    for (const auto& admit : Velmora::Conf::ConfManager::Instance().StudentAdmits) {
        const std::int32_t count = test.GetAdmit(admit->level);
        // The three flags are tested independently, so one admission level can count towards
        // several columns.
        if (admit->is_benke != 0) benke += count;
        if (admit->is_yiben != 0) yiben += count;
        if (admit->is_zhongben != 0) zhongben += count;
    }
    // Held as a double so the shares keep their fractions: 45 of 60 students gives 75.00.
    const double total = grade.TotalCount();
    Engine::GameObject* row = Row(index, "Prefab/PastItem");
    SetCell(row, 0, std::to_string(year));
    SetCell(row, 1, Velmora::Base::Format("{0:F2}", {static_cast<double>(benke) * 100.0 / total}));
    SetCell(row, 2, Velmora::Base::Format("{0:F2}", {static_cast<double>(yiben) * 100.0 / total}));
    SetCell(row, 3, Velmora::Base::Format("{0:F2}", {static_cast<double>(zhongben) * 100.0 / total}));
    // The first entry of the ranking is read only once the list is known to hold one; otherwise
    // the cell shows dashes.
    SetCell(row, 4,
            test.First() && !test.ScoreRank().empty() ? std::to_string(test.ScoreRank()[0]) : std::string("--"));
    ShowRow(row, index, height);
}
