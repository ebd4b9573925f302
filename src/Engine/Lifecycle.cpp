#include "Engine/Lifecycle.h"

#include <string>
#include <typeindex>
#include <unordered_set>
#include <vector>

#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Scheduler.h"

namespace Engine {
namespace {

struct ComponentEntry {
    Component* component;
    std::weak_ptr<const void> alive;
};

struct ObjectEntry {
    GameObject* object;
    std::weak_ptr<const void> alive;
};

struct State {
    // Live components whose class may have an Update of its own; the frame pass visits these
    // only, so hidden screens and pooled rows cost it nothing. One that stops being live leaves
    // at the next pass and joins again when it goes live.
    std::vector<ComponentEntry> updating;
    // Classes seen running the base's empty Update (labels, images, buttons: most of a screen).
    std::unordered_set<std::type_index> withoutUpdate;
    // Gone live and not started yet: Start runs over these only (a component of an inactive object
    // joins when it wakes).
    std::vector<ComponentEntry> starting;
    std::vector<ObjectEntry> pendingDestroy;
    // Something was destroyed since the lists were last swept. A tree dropped without being
    // destroyed leaves expired entries too; they are skipped until the next sweep.
    bool swept = true;
};

State& S()
{
    static State state;
    return state;
}

// Objects of the subtree that share root's activity: root, and below it every child that is
// active itself (an inactive child keeps its subtree inactive whatever happens above it).
void CollectActiveTree(GameObject& root, std::vector<ObjectEntry>& out)
{
    out.push_back({&root, root.AliveToken()});
    for (int i = 0; i < root.childCount(); ++i) {
        GameObject* child = root.GetChild(i);
        if (child->activeSelf()) CollectActiveTree(*child, out);
    }
}

void CollectWholeTree(GameObject& root, std::vector<ObjectEntry>& out)
{
    out.push_back({&root, root.AliveToken()});
    for (int i = 0; i < root.childCount(); ++i) CollectWholeTree(*root.GetChild(i), out);
}

std::vector<ComponentEntry> ComponentsOf(const GameObject& object)
{
    std::vector<ComponentEntry> out;
    for (const auto& c : object.components()) out.push_back({c.get(), c->AliveToken()});
    return out;
}

} // namespace

void Lifecycle::Call(Component& c, void (Component::*hook)(), const char* name)
{
    try {
        (c.*hook)();
    } catch (const std::exception& e) {
        Log(LogLevel::Error,
            c.type().name() + " on '" + c.gameObject()->Path() + "': " + name + " failed: " + e.what());
    } catch (...) {
        Log(LogLevel::Error, c.type().name() + " on '" + c.gameObject()->Path() + "': " + name + " failed");
    }
}

void Lifecycle::GoLive(Component& c)
{
    c.live_ = true;
    if (!c.started_) S().starting.push_back({&c, c.AliveToken()});
    if (!c.inUpdates_ && !S().withoutUpdate.contains(typeid(c))) {
        c.inUpdates_ = true;
        S().updating.push_back({&c, c.AliveToken()});
    }
    Call(c, &Component::OnEnable, "OnEnable");
}

void Lifecycle::Added(Component& c)
{
    const auto alive = c.AliveToken();
    if (!c.gameObject()->activeInHierarchy()) return;
    c.awoken_ = true;
    Call(c, &Component::Awake, "Awake");
    if (!alive.expired() && c.enabled_ && !c.live_ && !c.destroyed_ && c.gameObject()->activeInHierarchy()) GoLive(c);
}

void Lifecycle::Activated(GameObject& root)
{
    std::vector<ObjectEntry> objects;
    CollectActiveTree(root, objects);
    for (const auto& o : objects) {
        if (o.alive.expired() || !o.object->activeInHierarchy()) continue;
        for (const auto& e : ComponentsOf(*o.object)) {
            if (e.alive.expired() || !o.object->activeInHierarchy()) break;
            Component& c = *e.component;
            if (c.destroyed_) continue;
            if (!c.awoken_) {
                c.awoken_ = true;
                Call(c, &Component::Awake, "Awake");
            }
            if (!e.alive.expired() && c.enabled_ && !c.live_ && o.object->activeInHierarchy()) GoLive(c);
        }
    }
}

namespace {

void DisableObjects(const std::vector<ObjectEntry>& objects, bool force)
{
    for (const auto& o : objects) {
        if (o.alive.expired() || (!force && o.object->activeInHierarchy())) continue;
        for (const auto& e : ComponentsOf(*o.object)) {
            if (e.alive.expired()) continue;
            Component& c = *e.component;
            if (c.isActiveAndEnabled()) Lifecycle::EnabledChanged(c);
            if (!e.alive.expired()) Scheduler::StopAll(c);
        }
    }
}

} // namespace

void Lifecycle::Deactivated(GameObject& root)
{
    std::vector<ObjectEntry> objects;
    CollectActiveTree(root, objects);
    DisableObjects(objects, false);
}

void Lifecycle::EnabledChanged(Component& c)
{
    GameObject& object = *c.gameObject();
    const bool shouldLive = c.enabled_ && !c.destroyed_ && !object.destroying_ && object.activeInHierarchy();
    if (shouldLive == c.live_) return;
    if (shouldLive) {
        if (!c.awoken_) {
            c.awoken_ = true;
            Call(c, &Component::Awake, "Awake");
        }
        GoLive(c);
    } else {
        c.live_ = false;
        Call(c, &Component::OnDisable, "OnDisable");
    }
}

void Lifecycle::RunStarts()
{
    auto& starting = S().starting;
    const std::size_t count = starting.size();
    // Within the bound also when a hook cleared the lists.
    for (std::size_t i = 0; i < count && i < starting.size(); ++i) {
        // Index anew each time: a Start may add components, and the vector may move.
        Component* c = starting[i].component;
        if (starting[i].alive.expired() || !c->live_ || c->started_) continue;
        c->started_ = true;
        Call(*c, &Component::Start, "Start");
    }
    // One that went inactive before its Start joins again when it goes live.
    if (count > 0)
        std::erase_if(S().starting, [](const ComponentEntry& e) {
            return e.alive.expired() || e.component->started_ || !e.component->live_;
        });
}

void Lifecycle::RunUpdates()
{
    auto& s = S();
    auto& updating = s.updating;
    const std::size_t count = updating.size();
    bool leaving = false;
    for (std::size_t i = 0; i < count && i < updating.size(); ++i) {
        if (updating[i].alive.expired()) continue;
        Component* c = updating[i].component;
        if (!c->live_) leaving = true;
        if (!c->live_ || !c->started_) continue;
        Call(*c, &Component::Update, "Update");
        if (!updating[i].alive.expired() && !c->ownUpdate_) {
            s.withoutUpdate.insert(typeid(*c));
            leaving = true;
        }
    }
    if (!leaving) return;
    std::erase_if(updating, [&s](const ComponentEntry& e) {
        if (e.alive.expired()) return true;
        Component& c = *e.component;
        if (c.live_ && !s.withoutUpdate.contains(typeid(c))) return false;
        c.inUpdates_ = false;
        return true;
    });
}

void Lifecycle::DestroyLater(GameObject& object) { S().pendingDestroy.push_back({&object, object.AliveToken()}); }

void Lifecycle::DestroyNow(GameObject& object)
{
    if (object.destroying_) return;
    S().swept = false;
    const auto alive = object.AliveToken();
    std::vector<ObjectEntry> objects;
    CollectWholeTree(object, objects);
    for (const auto& o : objects) o.object->destroying_ = true;
    // Disable first (what is live gets OnDisable), then OnDestroy for everything that woke.
    DisableObjects(objects, true);
    for (const auto& o : objects) {
        if (o.alive.expired()) continue;
        for (const auto& e : ComponentsOf(*o.object)) {
            if (e.alive.expired() || e.component->destroyed_) continue;
            Component& c = *e.component;
            c.destroyed_ = true;
            c.live_ = false;
            Scheduler::StopAll(c);
            Scheduler::CancelAll(c);
            if (c.awoken_) Call(c, &Component::OnDestroy, "OnDestroy");
        }
    }
    if (alive.expired()) return;
    // A detached tree is owned by whoever built it; only attached objects are freed here.
    auto owned = object.DetachSelf();
    owned.reset();
}

void Lifecycle::FlushDestroyed()
{
    auto& s = S();
    // Hooks may destroy further objects; those go in the same flush, within a bound.
    for (int round = 0; round < 16 && !s.pendingDestroy.empty(); ++round) {
        auto pending = std::move(s.pendingDestroy);
        s.pendingDestroy.clear();
        for (const auto& o : pending)
            if (!o.alive.expired()) DestroyNow(*o.object);
    }
    if (s.swept) return;
    s.swept = true;
    std::erase_if(s.updating, [](const ComponentEntry& e) { return e.alive.expired(); });
    std::erase_if(s.starting, [](const ComponentEntry& e) { return e.alive.expired(); });
}

void Lifecycle::Clear()
{
    for (const auto& e : S().updating)
        if (!e.alive.expired()) e.component->inUpdates_ = false;
    S().updating.clear();
    S().starting.clear();
    S().pendingDestroy.clear();
    S().swept = true;
}

} // namespace Engine
