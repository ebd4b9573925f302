/*
 * Walks the active object trees and gives each node a box, scale, pivot and clip, stored in one
 * flat list in drawing order. Build has to run before BuildOptionList, which looks in that list
 * for an expanded dropdown and places its rows. Each Build empties the list, so pointers from Find
 * or Hit do not outlast it.
 */
#include "Engine/Sdl/SceneLayout.h"

#include <algorithm>

#include "Engine/Dropdown.h"
#include "Engine/GameObject.h"
#include "Engine/SceneManager.h"
#include "Engine/ScrollRect.h"

namespace Engine::Sdl {
namespace {

// Every few seconds of layouts, the records of nodes no longer laid out are let go.
constexpr std::int64_t PruneEvery = 300;

// Viewports are the scroll view's own object or, usually, a direct child of it.
bool IsViewport(const GameObject& node, const NodeParts& parts, const NodeParts* parentParts)
{
    if (const auto* sr = parts.scroll; sr && (!sr->viewport || sr->viewport == &node)) return true;
    const auto* sr = parentParts ? parentParts->scroll : nullptr;
    return sr && sr->viewport == &node;
}

} // namespace

// Boxes that do not meet give a size of zero, which contains no point: spans 0..4 and 6..10 give l
// = 6, r = 4 and so w = 0.
Box Box::Intersect(const Box& o) const
{
    const float l = std::max(x, o.x), b = std::max(y, o.y);
    const float r = std::min(x + w, o.x + o.w), t = std::min(y + h, o.y + o.h);
    return {l, b, std::max(0.0f, r - l), std::max(0.0f, t - b)};
}

void SceneLayout::Build(Vector2 design)
{
    design_ = design;
    boxes_.clear();
    options_.reset();
    if (++builds_ % PruneEvery == 0) parts_.Prune();
    // A root's parent is the design area itself, whose central pivot lies at the origin.
    for (GameObject* root : SceneManager::AllRoots())
        Visit(*root, nullptr, design, {0.5f, 0.5f}, {0.0f, 0.0f}, {1.0f, 1.0f}, std::nullopt);
}

void SceneLayout::Visit(GameObject& node, const NodeParts* parentParts, Vector2 parentSize, Vector2 parentPivot,
                        Vector2 origin, Vector2 scale, const std::optional<Box>& clip)
{
    // Returning here leaves out the whole subtree, whatever its children's own flags say.
    if (!node.activeSelf()) return;
    const RectTransform& r = node.rect();
    const Vector2 size = r.Size(parentSize);
    const Vector2 local = r.LocalPosition(parentSize, parentPivot);
    // The offset is in the parent's units, so it takes the parent's scale; the node's own scale
    // applies only to its size and its children.
    const Vector2 pivot = origin + scale * local;
    const Vector2 s = scale * Vector2{r.localScale.x, r.localScale.y};
    // Scaling leaves the pivot in place: size 100, scale 2 and pivot 0.5 put the left edge 100
    // left of it, with a width of 200.
    const Box box{pivot.x - r.pivot.x * size.x * s.x, pivot.y - r.pivot.y * size.y * s.y, size.x * s.x, size.y * s.y};
    const NodeParts& parts = parts_.Of(node, boxes_.size());
    boxes_.push_back({&node, box, clip, s, pivot, &parts, parentParts});

    // A scroll view's viewport (the scroll view itself when it names none) clips what is inside.
    std::optional<Box> inner = clip;
    // Only the children get the narrowed clip; the viewport itself was stored above with the outer
    // one.
    if (IsViewport(node, parts, parentParts)) inner = clip ? clip->Intersect(box) : box;
    for (int i = 0; i < node.childCount(); ++i) Visit(*node.GetChild(i), &parts, size, r.pivot, pivot, s, inner);
}

const NodeBox* SceneLayout::Find(const GameObject* node) const
{
    for (const auto& b : boxes_)
        if (b.node == node) return &b;
    return nullptr;
}

void SceneLayout::BuildOptionList(float itemHeight, int maxItems, int first)
{
    options_.reset();
    for (const auto& b : boxes_) {
        auto* dd = b.parts->dropdown;
        if (!dd || !dd->isExpanded() || !dd->isActiveAndEnabled()) continue;
        const int count = static_cast<int>(dd->options().size());
        const int shown = std::clamp(count, 0, std::max(maxItems, 1));
        // Keeps the last page full: with 10 options and 6 rows, first is at most 4.
        first = std::clamp(first, 0, std::max(0, count - shown));
        const float h = itemHeight * static_cast<float>(shown);
        // Below the dropdown when it fits in the design area, else above it.
        const float bottomEdge = -design_.y / 2.0f;
        float top = b.rect.y;
        // Above, the list's bottom edge sits on the dropdown's top edge, unless the design area's
        // top pushes the list down over it.
        if (top - h < bottomEdge) top = std::min(b.rect.y + b.rect.h + h, design_.y / 2.0f);
        OptionList list{dd, {b.rect.x, top - h, b.rect.w, h}, {}, first};
        // Rows run downwards while y points up, so row 0 has its bottom one itemHeight below top.
        for (int i = 0; i < shown; ++i)
            list.items.push_back({b.rect.x, top - itemHeight * static_cast<float>(i + 1), b.rect.w, itemHeight});
        options_ = std::move(list);
        return;
    }
}

} // namespace Engine::Sdl
