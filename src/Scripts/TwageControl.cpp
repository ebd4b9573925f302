/*
 * Lists the wage bill with one row for the whole staff and one for each level in use. All rows go
 * through the local add, which shares LoadData's index and height, so each call continues below
 * the last.
 */
#include "Scripts/TwageControl.h"

#include <string>

#include "Scripts/Base/CommonTool.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/TeacherInfo.h"
#include "Scripts/ListControl.h"
#include "Scripts/StageManager.h"

using Velmora::Base::CommonTool;

void TwageControl::ShowData()
{
    const Velmora::Data::TeacherInfo& teachers = StageManager::Instance->SchoolInfo().TeacherInfo();
    ListControl->LoadData([&](std::int32_t& index, float& height) {
        auto add = [&](const std::string& name, std::int32_t count, std::int64_t wages) {
            Engine::GameObject* row = Row(index, "Prefab/TwageItem");
            SetCell(row, 0, name);
            SetCell(row, 1, std::to_string(count));
            SetCell(row, 2, CommonTool::ValueToCStr(wages));
            ShowRow(row, index, height);
        };
        add("总计", teachers.TotalCount(), teachers.TotalWage());
        for (const auto& [key, level] : Velmora::Conf::ConfManager::Instance().TeacherLevels) {
            // Levels without teachers get no row. The cast precedes the product: 50000 teachers at
            // 50000 make 2500000000, more than a signed 32-bit integer holds.
            const std::int32_t count = teachers.LevelCount(key);
            // 64-bit: the row must not wrap where the model's total may.
            if (count > 0) add(level->name, count, static_cast<std::int64_t>(count) * level->wage);
        }
    });
}
