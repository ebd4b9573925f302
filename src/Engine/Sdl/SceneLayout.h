#pragma once
// Where every active node of the scenes lies this frame, in drawing order (roots of the active
// scene, then the kept ones; each node before its children), in design units with y up and the
// origin at the centre of the design area. Children of a scroll view's viewport are clipped to
// it. The renderer draws from this list and the input layer hit-tests against it, so both
// always agree on what is where.
#include <cstdint>
#include <optional>
#include <vector>

#include "Engine/Sdl/NodeParts.h"
#include "Engine/Vector.h"

namespace Engine {
class Dropdown;
class GameObject;
} // namespace Engine

namespace Engine::Sdl {

struct Box {
    float x = 0.0f; // left
    float y = 0.0f; // bottom
    float w = 0.0f;
    float h = 0.0f;
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    Box Intersect(const Box& o) const;
    friend bool operator==(const Box&, const Box&) = default;
};

struct NodeBox {
    GameObject* node = nullptr;
    Box rect;
    std::optional<Box> clip;   // drawing and hits are limited to this
    Vector2 scale{1.0f, 1.0f}; // world scale
    Vector2 pivot;             // world position of the pivot
    // The node's components and its parent's (nullptr for a root), valid until the next layout.
    const NodeParts* parts = nullptr;
    const NodeParts* parentParts = nullptr;
};

// The open option list of an expanded dropdown, drawn over everything.
struct OptionList {
    Dropdown* dropdown = nullptr;
    Box frame;
    std::vector<Box> items; // shown options, from first
    int first = 0;          // index of the first shown option
};

class SceneLayout {
public:
    // Lays out every root; design is the design area's size.
    void Build(Vector2 design);
    // The option list of the first expanded dropdown, starting at option `first` (kept in
    // range), with at most maxItems rows of itemHeight.
    void BuildOptionList(float itemHeight, int maxItems, int first);

    const std::vector<NodeBox>& boxes() const { return boxes_; }
    const NodeBox* Find(const GameObject* node) const;
    const std::optional<OptionList>& optionList() const { return options_; }
    Vector2 design() const { return design_; }

    // The last box (topmost) at p whose node passes accept, within its clip.
    template <typename Accept>
    const NodeBox* Hit(Vector2 p, Accept accept) const
    {
        for (auto it = boxes_.rbegin(); it != boxes_.rend(); ++it) {
            if (!it->rect.Contains(p) || (it->clip && !it->clip->Contains(p))) continue;
            if (accept(*it->node)) return &*it;
        }
        return nullptr;
    }

private:
    void Visit(GameObject& node, const NodeParts* parentParts, Vector2 parentSize, Vector2 parentPivot, Vector2 origin,
               Vector2 scale, const std::optional<Box>& clip);

    NodePartsCache parts_;
    std::int64_t builds_ = 0;
    Vector2 design_;
    std::vector<NodeBox> boxes_;
    std::optional<OptionList> options_;
};

} // namespace Engine::Sdl
