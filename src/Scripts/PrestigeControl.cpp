/*
 * Lists the prestige categories in the order of PrestigeRadios. Name, weight and cap come from the
 * configuration entry, the prestige from the school by the entry's kind. Cells are addressed by
 * position, 0 to 3, so the prefab must keep that order.
 */
#include "Scripts/PrestigeControl.h"

#include <string>

#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/ListControl.h"
#include "Scripts/StageManager.h"

void PrestigeControl::ShowData()
{
    const Velmora::Data::SchoolInfo& school = StageManager::Instance->SchoolInfo();
    ListControl->LoadData([&](std::int32_t& index, float& height) {
        for (const auto& radio : Velmora::Conf::ConfManager::Instance().PrestigeRadios) {
            Engine::GameObject* row = Row(index, "Prefab/PrestigeItem");
            SetCell(row, 0, radio->name);
            SetCell(row, 1, std::to_string(radio->radio));
            SetCell(row, 2, std::to_string(school.GetPrestige(radio->kind)));
            SetCell(row, 3, std::to_string(radio->max));
            ShowRow(row, index, height);
        }
    });
}
