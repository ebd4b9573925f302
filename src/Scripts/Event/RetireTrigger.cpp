/*
 * Counts the retirees of each teacher level, posts the offers of successors and closes with one
 * notice for the total. It only reads the staff.
 */
#include "Scripts/Event/RetireTrigger.h"

#include <map>

#include "Scripts/Base/HashCodeTool.h"
#include "Scripts/Base/SafeMath.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/TeacherInfo.h"

namespace Velmora::Event {

void TeacherRetireTrigger::OnWork()
{
    const Data::TeacherInfo& teachers = _school_info.TeacherInfo();
    std::int32_t total = 0;
    for (const auto& [key, level] : Conf::ConfManager::Instance().TeacherLevels) {
        std::map<std::int32_t, std::int32_t> subs;
        const std::int32_t count = teachers.RetireLCount(level->level, subs);
        if (count <= 0) continue;
        total = Base::WrapAdd(total, count);
        // The level is already in the total here: 2 retirees without successors and 3 with them
        // give one offer for 3 and a notice for 5.
        if (level->recom_level <= 0) continue;
        Post("TeacherRecom", {{"level", level->level}, {"count", count}, {"info", Base::HashCodeTool::Encode(subs)}});
    }
    if (total <= 0) return;
    Post("TeacherRetire", {{"count", total}});
}

} // namespace Velmora::Event
