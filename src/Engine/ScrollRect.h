#pragma once
// A scroll view: the content moves inside the viewport (this object when none is set). The
// normalized position is 0 at the bottom/left end and 1 at the top/right end of the scroll
// range; dragging and the wheel move the content within that range.
#include "Engine/Component.h"
#include "Engine/UiEvent.h"
#include "Engine/Vector.h"

namespace Engine {

class FieldList;
class GameObject;

class ScrollRect : public Component {
public:
    GameObject* content = nullptr;
    GameObject* viewport = nullptr;
    bool horizontal = false;
    bool vertical = true;
    // Raised with the normalized position after the content moved through this component.
    UiEvent<Vector2> onValueChanged;

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }
    // Moves the content by a drag or wheel delta, kept within the scroll range.
    void ScrollBy(Vector2 delta);

    static void Declare(FieldList& fields);

private:
    struct Axis {
        float contentMin;
        float viewMin;
        float range; // content size minus viewport size
    };
    Axis Measure(int axis) const;
    GameObject* View() const;
    void MoveContent(int axis, float contentMin);
};

} // namespace Engine
