/*
 * Sorts a node's components by type in one pass and caches the result per node. Each layout asks
 * by node and position, which usually finds the record without a map lookup, and Prune between
 * layouts discards the records that went unused.
 */
#include "Engine/Sdl/NodeParts.h"

#include "Engine/Button.h"
#include "Engine/Dropdown.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/InputField.h"
#include "Engine/MeshEffect.h"
#include "Engine/ScrollRect.h"
#include "Engine/Text.h"
#include "Engine/Toggle.h"
#include "Engine/VideoPlayer.h"

namespace Engine::Sdl {
namespace {

template <typename T>
void First(T*& slot, Component* c)
{
    if (!slot) slot = dynamic_cast<T*>(c);
}

} // namespace

NodeParts NodeParts::Of(const GameObject& node)
{
    NodeParts parts;
    parts.all.reserve(node.components().size());
    for (const auto& owned : node.components()) {
        Component* c = owned.get();
        auto* effect = dynamic_cast<IMeshEffect*>(c);
        // Listed here whatever its kind, so an Image that is also an effect appears in effects and
        // still has the kind Image.
        if (effect) parts.effects.push_back({c, effect});
        PartKind kind = PartKind::Other;
        if (dynamic_cast<Image*>(c)) kind = PartKind::Image;
        else if (dynamic_cast<VideoPlayer*>(c)) kind = PartKind::Video;
        else if (dynamic_cast<Text*>(c)) kind = PartKind::Text;
        else if (dynamic_cast<InputField*>(c)) kind = PartKind::Field;
        else if (dynamic_cast<Dropdown*>(c)) kind = PartKind::Dropdown;
        else if (effect) kind = PartKind::MeshEffect;
        parts.all.push_back({c, kind});
        First(parts.image, c);
        First(parts.field, c);
        First(parts.dropdown, c);
        First(parts.button, c);
        First(parts.toggle, c);
        First(parts.scroll, c);
    }
    return parts;
}

const NodeParts& NodePartsCache::Of(const GameObject& node, std::size_t index)
{
    // Keeping record pointers is sound because an unordered_map does not move its elements when it
    // grows; only erasing ends them.
    if (index >= last_.size()) last_.resize(index + 1, {nullptr, nullptr});
    Placed& at = last_[index];
    if (at.node != &node) at = {&node, &records_[&node]};
    Record& r = *at.record;
    if (r.stamp != node.componentStamp()) {
        r.stamp = node.componentStamp();
        r.parts = NodeParts::Of(node);
    }
    r.used = true;
    return r.parts;
}

void NodePartsCache::Prune()
{
    // Cleared before the erase, which would leave its record pointers dangling. Clearing used
    // afterwards means a record must be asked for again to survive the next call.
    last_.clear();
    std::erase_if(records_, [](const auto& kv) { return !kv.second.used; });
    for (auto& [node, r] : records_) r.used = false;
}

} // namespace Engine::Sdl
