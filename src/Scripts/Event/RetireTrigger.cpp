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
        if (level->recom_level <= 0) continue;
        std::unique_ptr<EventInfo> info = _event_manager.AllocEvent();
        info->SetName("TeacherRecom");
        info->SetInt("level", level->level);
        info->SetInt("count", count);
        info->Args()["info"] = Base::HashCodeTool::Encode(subs);
        _event_manager.AppendEvent(std::move(info));
    }
    if (total <= 0) return;
    std::unique_ptr<EventInfo> info = _event_manager.AllocEvent();
    info->SetName("TeacherRetire");
    info->SetInt("count", total);
    _event_manager.AppendEvent(std::move(info));
}

} // namespace Velmora::Event
