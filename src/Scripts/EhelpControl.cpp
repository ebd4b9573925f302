/*
 * Lists what every configured student level pays under one tuition, next to the choose_fees entry
 * the school's current level has for it. Show stores the tuition before the list screen takes
 * over, and ShowData loads the list through ShowItem, which reads that stored value.
 */
#include "Scripts/EhelpControl.h"

#include <string>

#include "Engine/GameObject.h"
#include "Scripts/Base/SafeMath.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/ListControl.h"
#include "Scripts/StageManager.h"

void EhelpControl::Awake()
{
    ListScreen::Awake();
    _charge = 0;
}

void EhelpControl::Show(std::int32_t charge, std::function<void()> close_event)
{
    // Woken first, so that waking does not clear the charge.
    gameObject()->SetActive(true);
    _charge = charge;
    ListScreen::Show(std::move(close_event));
}

void EhelpControl::ShowData()
{
    ListControl->LoadData([this](std::int32_t& index, float& height) { ShowItem(index, height); });
}

void EhelpControl::ShowItem(std::int32_t& index, float& height)
{
    const auto& conf = Velmora::Conf::ConfManager::Instance();
    const auto& school_level = *conf.SchoolLevels.Get(StageManager::Instance->SchoolInfo().Level());
    for (const auto& [level, row] : conf.StudentLevels) {
        Engine::GameObject* item = Row(index, "Prefab/EhelpItem");
        SetCell(item, 0, row->name);
        // The ratio is a percentage, and multiplying first keeps the remainder: 5050 at a ratio of
        // 80 gives 404000 / 100 = 4040, while dividing first would give 4000.
        const std::int32_t paid =
            Velmora::Base::WrapDiv(Velmora::Base::WrapMul(_charge, school_level.charge_ratios.Get(level)), 100);
        SetCell(item, 1, std::to_string(paid));
        SetCell(item, 2, std::to_string(school_level.choose_fees.Get(level)));
        ShowRow(item, index, height);
    }
}
