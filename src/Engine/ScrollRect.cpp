/*
 * Scrolls by shifting the content's anchored position and stores no scroll offset of its own. Both
 * ways of moving measure an axis from the current rectangles, keep the content's lower edge
 * between viewMin - range and viewMin, and leave the shift to MoveContent. Each then raises
 * onValueChanged once for both axes, even if neither moved.
 */
#include "Engine/ScrollRect.h"

#include <algorithm>

#include "Engine/ComponentType.h"
#include "Engine/GameObject.h"

namespace Engine {
namespace {

float Get(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
float Get(Vector3 v, int axis) { return axis == 0 ? v.x : v.y; }

} // namespace

GameObject* ScrollRect::View() const { return viewport ? viewport : gameObject(); }

// Both rectangles in the viewport's space; the content is expected to sit inside the viewport.
ScrollRect::Axis ScrollRect::Measure(int axis) const
{
    const GameObject* view = View();
    const float viewSize = Get(view->RectSize(), axis);
    // The view's pivot is the origin, so its lower edge lies at minus the pivot's share of the
    // size: size 400 with pivot 0.5 gives -200.
    const float viewMin = -Get(view->rect().pivot, axis) * viewSize;
    const float contentSize = Get(content->RectSize(), axis);
    const Vector3 offset = content->position() - view->position();
    const float contentMin = Get(offset, axis) - Get(content->rect().pivot, axis) * contentSize;
    return {contentMin, viewMin, contentSize - viewSize};
}

Vector2 ScrollRect::normalizedPosition() const
{
    if (!content) return {};
    float n[2] = {0.0f, 0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        const Axis a = Measure(axis);
        // With viewMin -200 and a range of 600, a contentMin of -200 gives 0 and one of -800 gives
        // 1. Content that fits has no range and reports only an end: 1 if it starts below the
        // view, else 0.
        n[axis] = a.range > 0.0f ? (a.viewMin - a.contentMin) / a.range : (a.viewMin > a.contentMin ? 1.0f : 0.0f);
    }
    return {n[0], n[1]};
}

void ScrollRect::SetNormalizedPosition(Vector2 position)
{
    if (!content) return;
    const float wanted[2] = {position.x, position.y};
    for (int axis = 0; axis < 2; ++axis) {
        const Axis a = Measure(axis);
        // With the same numbers, 0.25 puts the lower edge at -350. The horizontal and vertical
        // switches are not consulted here, only in ScrollBy.
        if (a.range > 0.0f) MoveContent(axis, a.viewMin - std::clamp(wanted[axis], 0.0f, 1.0f) * a.range);
    }
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::ScrollBy(Vector2 delta)
{
    if (!content) return;
    const bool moves[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        const Axis a = Measure(axis);
        if (!moves[axis] || a.range <= 0.0f) continue;
        // A drag of 50 from -220 would reach -170 and is held at -200, where the lower edges meet.
        MoveContent(axis, std::clamp(a.contentMin + Get(delta, axis), a.viewMin - a.range, a.viewMin));
    }
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::MoveContent(int axis, float contentMin)
{
    // anchoredPosition has a different origin from the measured edge, so only the difference is
    // applied: from -350 to -300 adds 50.
    const Axis a = Measure(axis);
    Vector2& p = content->rect().anchoredPosition;
    (axis == 0 ? p.x : p.y) += contentMin - a.contentMin;
}

void ScrollRect::Declare(FieldList& f)
{
    f.Add("content", &ScrollRect::content);
    f.Add("viewport", &ScrollRect::viewport);
    f.Add("horizontal", &ScrollRect::horizontal);
    f.Add("vertical", &ScrollRect::vertical);
    f.Add("onValueChanged", &ScrollRect::onValueChanged);
}

} // namespace Engine
