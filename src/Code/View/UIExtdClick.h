#pragma once
// Runs one event per pointer button clicked on its object: onLeft, onMiddle or onRight.
#include "Engine/ClickHandler.h"
#include "Engine/Component.h"
#include "Engine/UiEvent.h"

class UIExtdClick : public Engine::Component, public Engine::IClickHandler {
public:
    Engine::UiEvent<> onLeft;
    Engine::UiEvent<> onMiddle;
    Engine::UiEvent<> onRight;

    void OnPointerClick(const Engine::PointerEvent& event) override;
    bool AcceptsClick() const override { return isActiveAndEnabled(); }
};
