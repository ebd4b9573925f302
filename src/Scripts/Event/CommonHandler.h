#pragma once
// The handler every concrete handler derives from: by default the popup shows its row's title
// and text unchanged with one Middle button that ends the event.
#include <cstdint>

#include "Scripts/Event/EventHandler.h"

namespace Velmora::Event {

// Informing popups close by themselves after this many seconds.
inline constexpr std::int32_t kAutoClose = 5;

class CommonHandler : public EventHandler {
public:
    using EventHandler::EventHandler;

protected:
    void OnHandle(EventInfo& info) override;
    // Clears the popup's buttons, error line and countdown for the next event.
    void OnFinish() override;
    virtual void OnClick();
};

} // namespace Velmora::Event
