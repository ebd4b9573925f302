#pragma once
// The popups that announce a change of the school's level in the name of the education
// authority concerned. The level has already changed when they show; they change nothing.
#include "Scripts/Event/CommonHandler.h"

namespace Velmora::Event {

// Content {0} the new level's authority, {1} the school's name, {2} the new level's title.
class LevelUpHandler : public CommonHandler {
public:
    LevelUpHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager);

protected:
    void OnHandle(EventInfo& info) override;
};

// Content {0} the old level's authority, {1} the school's name, {2} the old title, {3} the new one.
class LevelDownHandler : public CommonHandler {
public:
    LevelDownHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager);

protected:
    void OnHandle(EventInfo& info) override;
};

} // namespace Velmora::Event
