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
};

} // namespace Engine
