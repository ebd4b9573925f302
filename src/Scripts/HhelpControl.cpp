/*
 * Fills the list with one row per configured level of each hardware kind, reading only the
 * configuration tables, so the school's own items play no part in what is shown.
 */
#include "Scripts/HhelpControl.h"

#include <string>

#include "Scripts/Conf/ConfManager.h"
#include "Scripts/ListControl.h"

void HhelpControl::ShowData()
{
    ListControl->LoadData([this](std::int32_t& index, float& height) { ShowItem(index, height); });
}

void HhelpControl::ShowItem(std::int32_t& index, float& height)
{
    for (const auto& [kind_id, kind] : Velmora::Conf::ConfManager::Instance().HardwareKinds)
        for (const auto& [level_id, level] : kind->HardwareLevels) {
            Engine::GameObject* row = Row(index, "Prefab/HhelpItem");
            SetCell(row, 0, kind->DisplayName(*level));
            // A negative capacity means unlimited and is shown as "不限"; 0 is an ordinary value and
            // prints as "0".
            SetCell(row, 1, kind->capacity < 0 ? std::string("不限") : std::to_string(kind->capacity));
            SetCell(row, 2, kind->effect_name);
            ShowRow(row, index, height);
        }
}
