#pragma once
// Modal stacking: a panel carrying an active Modal takes the input while it is shown. Of all
// active modal panels the topmost in drawing order (later roots and later siblings draw over
// earlier ones, children over their parent) blocks everything drawn under it; the panel itself,
// its children and anything drawn over it still take input.
#include "Engine/Component.h"

namespace Engine {

class FieldList;
class GameObject;

class Modal : public Component {
public:
    // The topmost active modal panel; nullptr when none is shown.
    static GameObject* Topmost();
    // Whether a pointer action may reach target now: it is active in the hierarchy and not
    // under the topmost modal panel.
    static bool AcceptsInput(const GameObject& target);

    // Seconds a panel's controls ignore presses after it (or the control) appeared, so that a
    // tap meant for the panel before it does not land on it.
    static constexpr double PressGuard = 0.25;
    // Whether a press that began at pressedAt (unscaled seconds) may reach a control: true
    // unless the control lies in a modal panel that, or the control itself, appeared less than
    // PressGuard before the press began (or after it).
    static bool PressSettled(const GameObject& control, double pressedAt);

    double shownAt() const { return shownAt_; }

protected:
    void OnEnable() override;

private:
    double shownAt_ = 0.0;
};

} // namespace Engine
