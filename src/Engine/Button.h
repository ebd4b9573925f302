#pragma once
// A pressable control: a click, while the button is active, enabled and interactable, calls
// the onClick listeners in order.
#include "Engine/ClickHandler.h"
#include "Engine/Component.h"
#include "Engine/UiEvent.h"

namespace Engine {

class FieldList;

class Button : public Component, public IClickHandler {
public:
    UiEvent<> onClick;
    bool interactable = true;

    void OnPointerClick(const PointerEvent& event) override;
    bool AcceptsClick() const override { return isActiveAndEnabled() && interactable; }
    // When the button last appeared (unscaled seconds), for the press guard of modal panels.
    double shownAt() const { return shownAt_; }

    static void Declare(FieldList& fields);

protected:
    void OnEnable() override;

private:
    double shownAt_ = 0.0;
};

} // namespace Engine
