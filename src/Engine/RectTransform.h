#pragma once
// The rectangle every scene object carries: where it sits inside its parent's rectangle and how
// large it is. Positions follow the usual UI anchoring rules: the anchors pick a point (or, when
// they differ, a stretched area) of the parent's rectangle, and the anchored position offsets the
// object's pivot from there.
#include "Engine/Vector.h"

namespace Engine {

struct RectTransform {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f, 0.0f};
    // Size beyond the anchored area (equal to the size when both anchors coincide).
    Vector2 sizeDelta{100.0f, 100.0f};
    float positionZ = 0.0f;
    Vector3 localScale{1.0f, 1.0f, 1.0f};

    Vector2 Size(Vector2 parentSize) const { return parentSize * (anchorMax - anchorMin) + sizeDelta; }
    // Sets the size, keeping the anchors.
    void SetSize(Vector2 size, Vector2 parentSize) { sizeDelta = size - parentSize * (anchorMax - anchorMin); }

    // Position of the pivot relative to the parent's pivot.
    Vector2 LocalPosition(Vector2 parentSize, Vector2 parentPivot) const
    {
        return AnchorReference(parentSize, parentPivot) + anchoredPosition;
    }
    void SetLocalPosition(Vector2 local, Vector2 parentSize, Vector2 parentPivot)
    {
        anchoredPosition = local - AnchorReference(parentSize, parentPivot);
    }

private:
    Vector2 AnchorReference(Vector2 parentSize, Vector2 parentPivot) const
    {
        const Vector2 anchor = anchorMin + (anchorMax - anchorMin) * pivot;
        return parentSize * (anchor - parentPivot);
    }
};

} // namespace Engine
