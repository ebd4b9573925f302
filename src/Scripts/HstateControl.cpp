/*
 * Weighs, for the hardware kinds in the configuration, the places the school's items give against
 * the people who need them. ShowData hands ShowItem to the list control, which calls it once with
 * a running index and height; the loop over the kinds sits inside ShowItem, so that one call
 * writes the whole list.
 */
#include "Scripts/HstateControl.h"

#include <string>

#include "Scripts/Base/SafeMath.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/HardwareInfo.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/StudentInfo.h"
#include "Scripts/Data/TeacherInfo.h"
#include "Scripts/ListControl.h"
#include "Scripts/StageManager.h"
#include "Scripts/SupplyVerdict.h"

using Velmora::Base::WrapDiv;
using Velmora::Base::WrapSub;

void HstateControl::ShowData()
{
    ListControl->LoadData([this](std::int32_t& index, float& height) { ShowItem(index, height); });
}

void HstateControl::ShowItem(std::int32_t& index, float& height)
{
    const auto& conf = Velmora::Conf::ConfManager::Instance();
    const Velmora::Data::SchoolInfo& school = StageManager::Instance->SchoolInfo();
    const std::int32_t teacher_kind = conf.SchoolParam("TeacherHardware");
    const std::int32_t limit = conf.SchoolParam("HardwareDifLimit");
    for (const auto& [kind_id, kind] : conf.HardwareKinds) {
        Engine::GameObject* row = Row(index, "Prefab/HstateItem");
        const std::int32_t count = school.HardwareInfo().GetHardHareCount(kind_id, true);
        // capacity x count, less the items at a level the tables lack, which give no places.
        const std::int32_t total = school.HardwareInfo().CapacityOf(*kind);
        // The kind named by TeacherHardware serves the staff and is measured against the teacher
        // count; the other kinds are measured against the expected student count.
        const std::int32_t need =
            kind_id == teacher_kind ? school.TeacherInfo().TotalCount() : school.StudentInfo().ExpectCount();
        SetCell(row, 0, kind->name);
        SetCell(row, 1, std::to_string(count));
        SetCell(row, 3, std::to_string(need));
        // A negative capacity means no limit. Taking this branch first also keeps such a kind out
        // of the division below.
        if (kind->capacity < 0) {
            SetCell(row, 2, "不限");
            SetCell(row, 4, "足够");
        } else {
            SetCell(row, 2, std::to_string(total));
            // The direction is kept apart from the item count because a small gap rounds to zero:
            // need 130, total 100 and capacity 40 give 30 / 40 = 0 items, yet it is still a
            // shortage.
            const bool shortage = total < need;
            // Whole items of the gap; a kind of capacity 0 counts none.
            const std::int32_t items = WrapDiv(shortage ? WrapSub(need, total) : WrapSub(total, need), kind->capacity);
            SetCell(row, 4, SupplyVerdict(shortage, items, limit));
        }
        ShowRow(row, index, height);
    }
}
