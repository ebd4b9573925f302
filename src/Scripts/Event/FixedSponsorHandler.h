#pragma once
// The fixed sponsorship popup: content {0} and {1} the school year, {2} the amount of the
// school's level. Middle, or the automatic close, pays the amount of the level at that moment.
#include <cstdint>

#include "Scripts/Event/CommonHandler.h"

namespace Velmora::Event {

class FixedSponsorHandler : public CommonHandler {
public:
    FixedSponsorHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager);

protected:
    void OnHandle(EventInfo& info) override;
    void OnClick() override;

private:
    std::int32_t Amount() const;
};

} // namespace Velmora::Event
