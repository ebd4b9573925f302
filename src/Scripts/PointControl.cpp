/*
 * Builds the score list from PrestigeRadios, in the order of that collection, and looks each score
 * up by the entry's kind. ShowData reads the school anew, so a changed score appears the next time
 * it runs.
 */
#include "Scripts/PointControl.h"

#include <string>

#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/ListControl.h"
#include "Scripts/StageManager.h"

void PointControl::ShowData()
{
    const Velmora::Data::SchoolInfo& school = StageManager::Instance->SchoolInfo();
    ListControl->LoadData([&](std::int32_t& index, float& height) {
        for (const auto& radio : Velmora::Conf::ConfManager::Instance().PrestigeRadios) {
            Engine::GameObject* row = Row(index, "Prefab/PointItem");
            SetCell(row, 0, radio->name);
            SetCell(row, 1, std::to_string(school.GetScore(radio->kind)));
            ShowRow(row, index, height);
        }
    });
}
