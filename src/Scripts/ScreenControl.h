#pragma once
// The pattern every feature screen follows: Show activates it, keeps the opener's close callback
// (or none) and fills it afresh; OnCloseClick hides it and then calls the opener back.
#include <functional>

#include "Engine/Component.h"

namespace Engine {
class FieldList;
}

class ScreenControl : public Engine::Component {
public:
    void Show(std::function<void()> close_event);
    void Hide();
    void OnCloseClick();

    static void Declare(Engine::FieldList& fields);

protected:
    void Awake() override { _close_event = nullptr; }
    // Fills the screen from the running school; called by every Show.
    virtual void ShowData() = 0;

    std::function<void()> _close_event;
};
