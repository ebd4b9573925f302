#pragma once
// The medal announcement: confirming it records the medal and recalculates the prestige; the
// player cannot refuse it.
#include "Scripts/Event/CommonHandler.h"

namespace Velmora::Event {

class MedalIssueHandler : public CommonHandler {
public:
    MedalIssueHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager);

protected:
    void OnHandle(EventInfo& info) override;
    void OnClick() override;
};

} // namespace Velmora::Event
