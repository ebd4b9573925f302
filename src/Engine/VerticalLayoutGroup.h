#pragma once
// Stacks the active children from the top of this rectangle downwards, each horizontally
// centred, with spacing between them and padding above the first. Runs every frame, so rows
// filled between frames are in place by the next drawing.
#include "Engine/Component.h"

namespace Engine {

class FieldList;

class VerticalLayoutGroup : public Component {
public:
    float spacing = 0.0f;
    float paddingTop = 0.0f;

    // Places the children now; answers the height they take, padding included.
    float Arrange();

    static void Declare(FieldList& fields);

protected:
    void Update() override { Arrange(); }
};

} // namespace Engine
