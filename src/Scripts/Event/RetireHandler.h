#pragma once
// The popups of the teachers' retirement: the successors that a level's retirees recommend,
// taken on for free or declined, and the notice of who leaves, which retires them when it closes.
#include <cstdint>
#include <map>

#include "Scripts/Event/CommonHandler.h"

namespace Velmora::Event {

// Content {0} retirees of the level, {1} the level's title, {2} the successors' title. Left
// declines, Right takes on one successor per retiree, subject by subject.
class TeacherRecomHandler : public CommonHandler {
public:
    TeacherRecomHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager);
    void OnEmployClick();

protected:
    void OnHandle(EventInfo& info) override;

private:
    // The successors the shown event offers: their level, and subject -> count.
    std::int32_t _level = 0;
    std::map<std::int32_t, std::int32_t> _subjects;
};

// Content {0} all retirees, {1} and {2} the title and retirees of the "TeacherSLevel" level,
// {3} and {4} those of the "TeacherALevel" level. Middle, or the automatic close, retires them.
class TeacherRetireHandler : public CommonHandler {
public:
    TeacherRetireHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager);

protected:
    void OnHandle(EventInfo& info) override;
    void OnClick() override;
};

} // namespace Velmora::Event
