#pragma once
// The components of a node that layout and drawing look at, sorted by kind once and kept until
// the node's component list changes: finding them by type on every node of every frame was a
// tenth of what a paused game costs. Only the list is kept; whether a component is enabled,
// and everything it holds, is read when used.
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Engine {
class Button;
class Component;
class Dropdown;
class GameObject;
class IMeshEffect;
class Image;
class InputField;
class ScrollRect;
class Toggle;
} // namespace Engine

namespace Engine::Sdl {

enum class PartKind : std::uint8_t { Other, Image, Video, Text, Field, Dropdown, MeshEffect };

struct NodeParts {
    struct Part {
        Component* component;
        // Effects are an interface that any component may take on: MeshEffect stands for a
        // component that is nothing else drawn.
        PartKind kind;
    };
    struct Effect {
        Component* component;
        IMeshEffect* effect;
    };

    std::vector<Part> all; // every component, in order
    std::vector<Effect> effects;
    // The first of each kind, or nullptr.
    Image* image = nullptr;
    InputField* field = nullptr;
    Dropdown* dropdown = nullptr;
    Button* button = nullptr;
    Toggle* toggle = nullptr;
    ScrollRect* scroll = nullptr;

    static NodeParts Of(const GameObject& node);
};

// The parts of every node laid out, by node. A record is used only while the node's component
// stamp is the one it was made from, so it never describes a changed node, nor one made where a
// freed node was; records of nodes no longer laid out are let go.
class NodePartsCache {
public:
    // The parts of the index-th node of this layout. Layouts mostly repeat the last one, so the
    // record at the same place in it is tried before any lookup.
    const NodeParts& Of(const GameObject& node, std::size_t index);
    // Lets go of the records not asked for since the last call.
    void Prune();

private:
    struct Record {
        std::uint64_t stamp = 0;
        bool used = false;
        NodeParts parts;
    };
    struct Placed {
        const GameObject* node;
        Record* record;
    };
    std::unordered_map<const GameObject*, Record> records_;
    std::vector<Placed> last_; // by index in the last layout
};

} // namespace Engine::Sdl
