#include "Scripts/ScreenControl.h"

#include "Engine/ComponentType.h"
#include "Engine/GameObject.h"

void ScreenControl::Declare(Engine::FieldList& f) { f.Method("OnCloseClick", &ScreenControl::OnCloseClick); }

void ScreenControl::Show(std::function<void()> close_event)
{
    gameObject()->SetActive(true);
    _close_event = std::move(close_event);
    ShowData();
}

void ScreenControl::Hide() { gameObject()->SetActive(false); }

void ScreenControl::OnCloseClick()
{
    Hide();
    // Taken first: the callback may show this screen again with a new one.
    const std::function<void()> call = std::move(_close_event);
    _close_event = nullptr;
    if (call) call();
}
