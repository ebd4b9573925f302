/*
 * Lists the upkeep of the school's hardware, with a total row first and then a row for each
 * configured kind and level that has items. Figures are read from the school each time the data is
 * shown.
 */
#include "Scripts/HkeepControl.h"

#include <string>

#include "Scripts/Base/CommonTool.h"
#include "Scripts/Base/SafeMath.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/HardwareInfo.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/ListControl.h"
#include "Scripts/StageManager.h"

using Velmora::Base::CommonTool;

void HkeepControl::ShowData()
{
    ListControl->LoadData([this](std::int32_t& index, float& height) { ShowItem(index, height); });
}

void HkeepControl::ShowItem(std::int32_t& index, float& height)
{
    const Velmora::Data::HardwareInfo& hardware = StageManager::Instance->SchoolInfo().HardwareInfo();
    Engine::GameObject* total = Row(index, "Prefab/HkeepItem");
    // The totals come from HardwareInfo itself and are not summed from the rows below.
    SetCell(total, 0, "总计");
    SetCell(total, 1, std::to_string(hardware.GetTotalCount()));
    SetCell(total, 2, CommonTool::ValueToCStr(hardware.GetKeepFee()));
    ShowRow(total, index, height);
    for (const auto& [kind_id, kind] : Velmora::Conf::ConfManager::Instance().HardwareKinds)
        for (const auto& [level_id, level] : kind->HardwareLevels) {
            const std::int32_t count = hardware.GetHardHareCount(kind_id, level_id, false);
            // Levels without items are skipped before a row is requested, so they leave no gap.
            if (count <= 0) continue;
            Engine::GameObject* row = Row(index, "Prefab/HkeepItem");
            SetCell(row, 0, kind->DisplayName(*level));
            SetCell(row, 1, std::to_string(count));
            // The fee is for the whole group: 3 items with a keep_cost of 200 give 600 before
            // formatting.
            SetCell(row, 2, CommonTool::ValueToCStr(Velmora::Base::WrapMul(count, level->keep_cost)));
            ShowRow(row, index, height);
        }
}
