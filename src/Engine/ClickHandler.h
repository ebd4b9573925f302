#pragma once
// What receives a pointer click. The input layer (and the test driver) hands the click to the
// nearest handler at or above the object under the pointer, when modal blocking lets it through.
#include "Engine/Vector.h"

namespace Engine {

enum class PointerButton { Left, Right, Middle };

struct PointerEvent {
    // The click point in the target's rectangle, relative to its pivot.
    Vector2 localPosition;
    PointerButton button = PointerButton::Left;
};

class IClickHandler {
public:
    virtual ~IClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& event) = 0;
    // Whether a click would be taken now (the test driver reports refusals by this).
    virtual bool AcceptsClick() const = 0;
};

} // namespace Engine
