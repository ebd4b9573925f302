/*
 * Maintains the object tree: ownership, geometry, activation and copying. A parent's child list or
 * a scene's root list owns each attached object, while parent_ and scene_ are plain back pointers;
 * scene_ is set on roots alone, so other objects climb to find theirs. Changes to the tree or to a
 * flag compare activeInHierarchy before and after, and Lifecycle hears of it when the result
 * flips. World positions and scales are computed by climbing the parents at each call, so moving a
 * parent needs no update below it. Copies are built detached in two passes and attached once
 * complete.
 */
#include "Engine/GameObject.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <stdexcept>

#include "Engine/Lifecycle.h"
#include "Engine/Log.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"

namespace Engine {
namespace {

Vector2& RootSizeRef()
{
    static Vector2 size{1080.0f, 1920.0f};
    return size;
}

// Templates may be built off the main thread.
std::uint64_t NextStamp()
{
    // Relaxed order is enough: stamps have to be unique, but they do not publish other data
    // between threads.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

// A parent scaled to zero on an axis has no inverse there; the local value becomes 0 instead of
// infinity or NaN.
float SafeDivide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }

Vector3 Divide(Vector3 a, Vector3 b) { return {SafeDivide(a.x, b.x), SafeDivide(a.y, b.y), SafeDivide(a.z, b.z)}; }

// First pass of a copy: builds the objects and components and records each pair in map. Field
// values wait for CopyFields, because a field may refer to an object that this pass has not
// reached yet.
std::unique_ptr<GameObject> CloneNode(const GameObject& from, CloneMap& map)
{
    auto copy = GameObject::CreateDetached(from.name());
    copy->rect() = from.rect();
    // The copy has no scene, so it is inactive in the hierarchy before and after this call and no
    // activation hook runs.
    if (!from.activeSelf()) copy->SetActive(false);
    map.Add(&from, copy.get());
    for (const auto& c : from.components()) {
        Component* added = copy->AddComponent(c->type());
        added->SetEnabled(c->enabled());
        map.Add(c.get(), added);
    }
    for (int i = 0; i < from.childCount(); ++i) GameObject::Attach(CloneNode(*from.GetChild(i), map), copy.get());
    return copy;
}

// Second pass, run when map is complete. It pairs components and children by index, so both trees
// must have the same shape; CloneNode ensures this by appending everything in the original's
// order.
void CopyFields(const GameObject& from, GameObject& to, const CloneMap& map)
{
    for (std::size_t i = 0; i < from.components().size(); ++i) {
        const Component& src = *from.components()[i];
        Component& dst = *to.components()[i];
        for (const auto& field : src.type().fields()) field.copy(src, dst, map);
    }
    for (int i = 0; i < from.childCount(); ++i) CopyFields(*from.GetChild(i), *to.GetChild(i), map);
}

// Searches depth first, the node before its children. An inactive node hides its whole subtree,
// even if a matching child has its own flag set.
GameObject* FindActiveBelow(GameObject& node, std::string_view name)
{
    if (!node.activeSelf()) return nullptr;
    if (node.name() == name) return &node;
    for (int i = 0; i < node.childCount(); ++i)
        if (auto* found = FindActiveBelow(*node.GetChild(i), name)) return found;
    return nullptr;
}

} // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)), componentStamp_(NextStamp()) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent)
{
    auto object = CreateDetached(std::move(name));
    // Under an active parent or scene, Activated has been called before this returns; components
    // the caller adds later are reported one by one through Lifecycle::Added.
    return parent ? Attach(std::move(object), parent) : AttachToScene(std::move(object), SceneManager::ActiveScene());
}

std::unique_ptr<GameObject> GameObject::CreateDetached(std::string name)
{
    return std::unique_ptr<GameObject>(new GameObject(std::move(name)));
}

bool GameObject::activeInHierarchy() const
{
    const GameObject* node = this;
    for (; node->parent_; node = node->parent_)
        if (!node->activeSelf_) return false;
    // The loop ends at the root, whose own flag is tested here together with the scene; a detached
    // tree therefore answers false throughout.
    return node->activeSelf_ && node->scene_ != nullptr;
}

void GameObject::SetActive(bool active)
{
    if (activeSelf_ == active) return;
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    const bool now = activeInHierarchy();
    // Below an inactive ancestor just the flag changes. It takes effect when that ancestor is
    // activated.
    if (was == now) return;
    if (now) Lifecycle::Activated(*this);
    else Lifecycle::Deactivated(*this);
}

GameObject* GameObject::GetChild(int index) const
{
    if (index < 0 || index >= childCount())
        throw std::out_of_range("child " + std::to_string(index) + " of '" + Path() + "' does not exist");
    return children_[static_cast<std::size_t>(index)].get();
}

GameObject* GameObject::FindChild(std::string_view name) const
{
    for (const auto& child : children_)
        if (child->name_ == name) return child.get();
    return nullptr;
}

GameObject* GameObject::Find(std::string_view path) const
{
    const GameObject* node = this;
    while (!path.empty() && node) {
        // For "a/b" the first round finds "a" and leaves "b"; the last round has no slash and
        // takes the whole rest. A missing step makes node null and ends the loop.
        const auto slash = path.find('/');
        node = node->FindChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(node);
}

int GameObject::GetSiblingIndex() const
{
    // A detached root is in neither list; it searches its own children, does not find itself and
    // answers 0.
    const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index)
{
    auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list) return;
    const auto from = static_cast<std::size_t>(GetSiblingIndex());
    // The index counts positions after the object is taken out: in A B C D, moving A to 2 gives B
    // C A D. The list holds at least this object, so the upper bound is never negative.
    const auto to = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list->size()) - 1));
    // Ownership leaves the slot first; erasing a slot that still held the pointer would delete the
    // object.
    auto self = std::move((*list)[from]);
    list->erase(list->begin() + static_cast<std::ptrdiff_t>(from));
    list->insert(list->begin() + static_cast<std::ptrdiff_t>(to), std::move(self));
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

bool GameObject::IsChildOf(const GameObject& ancestor) const
{
    for (const GameObject* p = parent_; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

bool GameObject::SetParent(GameObject* parent, bool worldPositionStays)
{
    // Such a move would make the subtree own itself, cut off from every root.
    if (parent == this || (parent && parent->IsChildOf(*this))) {
        Log(LogLevel::Warn, "cannot move '" + Path() + "' below itself");
        return false;
    }
    // Scene, activity and world placement are all read before DetachSelf, which clears the links
    // they are computed from.
    Scene* home = scene();
    if (!home && !parent_) {
        Log(LogLevel::Warn, "'" + name_ + "' is detached; attach it instead of moving it");
        return false;
    }
    const bool was = activeInHierarchy();
    const Vector3 worldPos = position();
    const Vector3 worldScale = lossyScale();
    auto self = DetachSelf();
    if (parent) {
        parent->Insert(std::move(self), parent->children_.size());
    } else {
        scene_ = home;
        home->roots_.push_back(std::move(self));
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        // A world scale of 2 under a parent scaled by 4 becomes a local scale of 0.5.
        rect_.localScale = parent ? Divide(worldScale, parent->lossyScale()) : worldScale;
    }
    // Hooks run after the placement is final, and a move between two active parents triggers none.
    const bool now = activeInHierarchy();
    if (was != now) {
        if (now) Lifecycle::Activated(*this);
        else Lifecycle::Deactivated(*this);
    }
    return true;
}

std::string GameObject::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

Scene* GameObject::scene() const
{
    const GameObject* node = this;
    while (node->parent_) node = node->parent_;
    return node->scene_;
}

// Sizes resolve upward through the parents; a root is measured against RootSize with a centred
// pivot.
Vector2 GameObject::ParentSize() const { return parent_ ? parent_->RectSize() : RootSize(); }
Vector2 GameObject::ParentPivot() const { return parent_ ? parent_->rect_.pivot : Vector2{0.5f, 0.5f}; }
Vector2 GameObject::RectSize() const { return rect_.Size(ParentSize()); }
void GameObject::SetRectSize(Vector2 size) { rect_.SetSize(size, ParentSize()); }

Vector3 GameObject::localPosition() const
{
    const Vector2 p = rect_.LocalPosition(ParentSize(), ParentPivot());
    return {p.x, p.y, rect_.positionZ};
}

void GameObject::SetLocalPosition(Vector3 position)
{
    rect_.SetLocalPosition({position.x, position.y}, ParentSize(), ParentPivot());
    rect_.positionZ = position.z;
}

Vector3 GameObject::lossyScale() const { return parent_ ? parent_->lossyScale() * rect_.localScale : rect_.localScale; }

Vector3 GameObject::position() const
{
    // With the parent at x 100 and scale 2, a local x of 10 lies at 120. SetPosition inverts this:
    // (120 - 100) / 2 = 10.
    return parent_ ? parent_->position() + parent_->lossyScale() * localPosition() : localPosition();
}

void GameObject::SetPosition(Vector3 position)
{
    SetLocalPosition(parent_ ? Divide(position - parent_->position(), parent_->lossyScale()) : position);
}

void GameObject::SetRootSize(Vector2 size) { RootSizeRef() = size; }
Vector2 GameObject::RootSize() { return RootSizeRef(); }

Component* GameObject::AddComponent(const ComponentType& type)
{
    auto component = type.Create();
    component->gameObject_ = this;
    component->type_ = &type;
    Component* raw = component.get();
    components_.push_back(std::move(component));
    // Owner, type and stamp are all in place before Added is told, so code it runs sees a complete
    // component.
    componentStamp_ = NextStamp();
    Lifecycle::Added(*raw);
    return raw;
}

Component* GameObject::AddComponent(std::string_view typeName)
{
    const ComponentType* type = ComponentRegistry::Find(typeName);
    return type ? AddComponent(*type) : nullptr;
}

std::unique_ptr<GameObject> GameObject::CloneDetached(const GameObject& original)
{
    CloneMap map;
    auto copy = CloneNode(original, map);
    CopyFields(original, *copy, map);
    return copy;
}

GameObject* GameObject::Instantiate(const GameObject& original, GameObject* parent, bool worldPositionStays)
{
    auto copy = CloneDetached(original);
    // The wanted flag is set aside and restored by SetActive at the end, which reports the
    // activation once, with the final position and scale.
    const bool active = copy->activeSelf_;
    // Attached inactive, so that the copy is placed before any of its hooks runs.
    copy->activeSelf_ = false;
    GameObject* raw =
        parent ? Attach(std::move(copy), parent) : AttachToScene(std::move(copy), SceneManager::ActiveScene());
    if (worldPositionStays) {
        raw->SetPosition(original.position());
        raw->rect_.localScale = parent ? Divide(original.lossyScale(), parent->lossyScale()) : original.lossyScale();
    }
    raw->SetActive(active);
    return raw;
}

void GameObject::Insert(std::unique_ptr<GameObject> child, std::size_t index)
{
    child->parent_ = this;
    // Keeps the rule that a child carries no scene of its own, which scene() and activeInHierarchy
    // rely on.
    child->scene_ = nullptr;
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(std::min(index, children_.size())),
                     std::move(child));
}

GameObject* GameObject::Attach(std::unique_ptr<GameObject> tree, GameObject* parent)
{
    if (!parent) return AttachToScene(std::move(tree), SceneManager::ActiveScene());
    GameObject* raw = tree.get();
    parent->Insert(std::move(tree), parent->children_.size());
    // Below a detached or inactive parent nothing is reported yet; that follows when an ancestor
    // is attached or activated.
    if (raw->activeInHierarchy()) Lifecycle::Activated(*raw);
    return raw;
}

GameObject* GameObject::AttachToScene(std::unique_ptr<GameObject> tree, Scene& scene)
{
    GameObject* raw = tree.get();
    raw->parent_ = nullptr;
    raw->scene_ = &scene;
    scene.roots_.push_back(std::move(tree));
    if (raw->activeInHierarchy()) Lifecycle::Activated(*raw);
    return raw;
}

// Unlinks the object without telling Lifecycle. The caller must store the returned pointer, or the
// whole subtree is freed. A detached root gets null, as its owner is outside the tree.
std::unique_ptr<GameObject> GameObject::DetachSelf()
{
    auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list) return nullptr;
    auto it = std::find_if(list->begin(), list->end(), [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    list->erase(it);
    parent_ = nullptr;
    scene_ = nullptr;
    return self;
}

void GameObject::Destroy(GameObject* object)
{
    // The flag lets repeated calls queue the object just once.
    if (!object || object->destroyPending_) return;
    object->destroyPending_ = true;
    Lifecycle::DestroyLater(*object);
}

void GameObject::DestroyImmediate(GameObject* object)
{
    if (object) Lifecycle::DestroyNow(*object);
}

void GameObject::DontDestroyOnLoad(GameObject* object)
{
    if (!object) return;
    GameObject* root = object;
    while (root->parent_) root = root->parent_;
    Scene& kept = SceneManager::PersistentScene();
    // A detached tree and one already kept stay where they are. The move leaves activity
    // unchanged, so no hooks run.
    if (!root->scene_ || root->scene_ == &kept) return;
    auto owned = root->DetachSelf();
    root->scene_ = &kept;
    kept.roots_.push_back(std::move(owned));
}

GameObject* GameObject::FindActive(std::string_view nameOrPath)
{
    const auto slash = nameOrPath.find('/');
    for (GameObject* root : SceneManager::AllRoots()) {
        if (slash == std::string_view::npos) {
            if (auto* found = FindActiveBelow(*root, nameOrPath)) return found;
            continue;
        }
        // "Canvas/Panel/Button" needs a root named "Canvas", then Find follows "Panel/Button".
        // Find also passes through inactive objects, hence the check on the result; if it fails,
        // the next root is tried.
        if (root->name_ != nameOrPath.substr(0, slash)) continue;
        GameObject* node = root->Find(nameOrPath.substr(slash + 1));
        if (node && node->activeInHierarchy()) return node;
    }
    return nullptr;
}

} // namespace Engine
