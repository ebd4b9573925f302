#pragma once
// The aged-hardware popup: later, or the hardware detail screen over the popup; the event ends
// when that screen closes, so the clock stays stopped while the player renews.
#include "Scripts/Event/CommonHandler.h"

class HdetailControl;

namespace Velmora::Event {

class BuildAgingHandler : public CommonHandler {
public:
    // A stage without a detail screen offers only "later".
    BuildAgingHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager,
                      Engine::GameObject* hdetail_panel);
    void OnRenewClick();

protected:
    void OnHandle(EventInfo& info) override;

private:
    HdetailControl* _detail_control;
};

} // namespace Velmora::Event
