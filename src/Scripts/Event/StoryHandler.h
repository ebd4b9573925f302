#pragma once
// The alumni story announcement: confirming it records the story, starts the story cool-down
// and recalculates the prestige.
#include "Scripts/Event/CommonHandler.h"

namespace Velmora::Event {

class StoryAppearHandler : public CommonHandler {
public:
    StoryAppearHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager);

protected:
    void OnHandle(EventInfo& info) override;
    void OnClick() override;
};

} // namespace Velmora::Event
