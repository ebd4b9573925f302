/*
 * Places children by walking them in index order with a running depth; inactive ones take neither
 * height nor spacing.
 */
#include "Engine/VerticalLayoutGroup.h"

#include "Engine/ComponentType.h"
#include "Engine/GameObject.h"

namespace Engine {

float VerticalLayoutGroup::Arrange()
{
    GameObject& self = *gameObject();
    // Measured from this object's pivot, the origin of the children's local positions.
    const float top = (1.0f - self.rect().pivot.y) * self.RectSize().y;
    float used = paddingTop;
    bool first = true;
    for (int i = 0; i < self.childCount(); ++i) {
        GameObject& child = *self.GetChild(i);
        if (!child.activeSelf()) continue;
        if (!first) used += spacing;
        first = false;
        const float height = child.RectSize().y;
        const Vector3 at = child.localPosition();
        const float centreX = (0.5f - self.rect().pivot.x) * self.RectSize().x;
        const float offsetX = (child.rect().pivot.x - 0.5f) * child.RectSize().x;
        // Converts the child's top edge to its pivot. With top 50, paddingTop 10, height 20 and
        // pivot.y 0.5, y is 50 - 10 - 10 = 30.
        child.SetLocalPosition({centreX + offsetX, top - used - (1.0f - child.rect().pivot.y) * height, at.z});
        used += height;
    }
    return used;
}

void VerticalLayoutGroup::Declare(FieldList& f)
{
    f.Add("spacing", &VerticalLayoutGroup::spacing);
    f.Add("paddingTop", &VerticalLayoutGroup::paddingTop);
}

} // namespace Engine
