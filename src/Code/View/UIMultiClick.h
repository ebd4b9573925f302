#pragma once
// Fires OnMultiClick after ClickCount quick clicks on the object's button, each within half a
// second of the one before (a longer pause starts the count again at 1).
#include <cstdint>

#include "Engine/Component.h"
#include "Engine/Device.h"
#include "Engine/UiEvent.h"

namespace Engine {
class FieldList;
}

class UIMultiClick : public Engine::Component {
public:
    std::int32_t ClickCount = 0;
    Engine::UiEvent<> OnMultiClick;

    void OnButtonClick();
    std::int32_t clicksCounted() const { return _click_coumt; }

    static void Declare(Engine::FieldList& fields);

protected:
    void Awake() override;

private:
    std::int32_t _click_coumt = 0;
    Engine::Device::Clock::time_point _click_time = Engine::Device::Now();
};
