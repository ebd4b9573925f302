#pragma once
// A scene object: a name, an active flag, an ordered list of children, a rectangle and
// components. Objects live in a scene (as roots or below one) or, while a template or clone is
// being built, in a detached tree that no lifecycle hook reaches until it is attached.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Component.h"
#include "Engine/ComponentType.h"
#include "Engine/RectTransform.h"

namespace Engine {

class Scene;

class GameObject {
public:
    // A new active object, the last child of parent, or the last root of the active scene.
    static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
    // A detached object (templates and clones are built this way before being attached).
    static std::unique_ptr<GameObject> CreateDetached(std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool activeSelf() const { return activeSelf_; }
    // Active itself, every ancestor active, and attached to a scene.
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // Children, in order. GetChild raises std::out_of_range for an index outside [0, childCount).
    GameObject* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    // The first direct child with this name; nullptr when none.
    GameObject* FindChild(std::string_view name) const;
    // A descendant by a path of child names "a/b/c" (inactive objects included); "" is this.
    GameObject* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Moves under parent (nullptr: a root of the scene it is in) as the last child. Keeping the
    // world position adjusts the local position and scale. Refused (false) when parent is this
    // object or one of its descendants.
    bool SetParent(GameObject* parent, bool worldPositionStays = true);
    bool IsChildOf(const GameObject& ancestor) const;
    // Names from the root down, "Canvas/Panel/Button", for messages and the test driver.
    std::string Path() const;
    Scene* scene() const;

    // The rectangle; geometry helpers below resolve it against the parent's rectangle.
    RectTransform& rect() { return rect_; }
    const RectTransform& rect() const { return rect_; }
    Vector2 RectSize() const;
    void SetRectSize(Vector2 size);
    Vector3 localPosition() const;
    void SetLocalPosition(Vector3 position);
    Vector3 localScale() const { return rect_.localScale; }
    void SetLocalScale(Vector3 scale) { rect_.localScale = scale; }
    Vector3 position() const;
    void SetPosition(Vector3 position);
    Vector3 lossyScale() const;
    // Size of the screen rectangle that roots are laid out in (the design resolution).
    static void SetRootSize(Vector2 size);
    static Vector2 RootSize();

    template <typename T>
    T* AddComponent()
    {
        return static_cast<T*>(AddComponent(ComponentType::Of<T>()));
    }
    Component* AddComponent(const ComponentType& type);
    // By registered type name; nullptr when no such type is registered.
    Component* AddComponent(std::string_view typeName);
    template <typename T>
    T* GetComponent() const
    {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object's or the first descendant's (pre-order), skipping inactive ones unless asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Changes whenever a component is added, and no two objects ever share one: a record kept
    // by it never describes a changed object, nor a new one made where a freed one was.
    std::uint64_t componentStamp() const { return componentStamp_; }

    // A deep copy: children, rectangles and components with their serialized fields; references
    // into the copied tree point at the copies. Placed under parent (or as a root of the active
    // scene); keeping the world position puts the copy where the original is.
    static GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr,
                                   bool worldPositionStays = false);
    // The detached copy that Instantiate attaches.
    static std::unique_ptr<GameObject> CloneDetached(const GameObject& original);
    // Attaches a detached tree as the last child of parent (or root of the active scene) and runs
    // the lifecycle of what became active.
    static GameObject* Attach(std::unique_ptr<GameObject> tree, GameObject* parent);
    static GameObject* AttachToScene(std::unique_ptr<GameObject> tree, Scene& scene);

    // Destroys the object and its subtree at the end of the frame; DestroyImmediate at once (not
    // from a hook or routine of the object itself, whose code would go on running on freed state).
    static void Destroy(GameObject* object);
    static void DestroyImmediate(GameObject* object);
    bool destroyPending() const { return destroyPending_; }
    // Expires when the object is freed.
    std::weak_ptr<const void> AliveToken() const { return alive_; }

    // Keeps a root object alive across scene loads (a child's root is kept).
    static void DontDestroyOnLoad(GameObject* object);
    // An active object by name, or by a path "Root/child/..." whose every step is active.
    static GameObject* FindActive(std::string_view nameOrPath);

private:
    friend class Lifecycle;
    friend class Scene;
    explicit GameObject(std::string name);

    std::unique_ptr<GameObject> DetachSelf();
    void Insert(std::unique_ptr<GameObject> child, std::size_t index);
    Vector2 ParentSize() const;
    Vector2 ParentPivot() const;

    std::string name_;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    bool destroying_ = false;
    std::uint64_t componentStamp_; // beside the flags a layout reads anyway
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr; // roots only
    RectTransform rect_;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<const void> alive_ = std::make_shared<char>();
};

} // namespace Engine
