#pragma once
// What the engine knows of a component class: its name, how to create one, and its serialized
// fields, through which templates set a component up and a clone copies it. A class declares its
// fields in a static member `static void Declare(Engine::FieldList& fields)`; a class without one
// inherits its base class's declaration. Operations that templates may wire to widget events
// are declared the same way (`f.Method("OnCloseClick", &Screen::OnCloseClick)`).
//
//   class Row : public Engine::Component {
//   public:
//       Engine::Text* Label = nullptr;   // a reference: a path in the template
//       std::int32_t Count = 0;          // a value
//       static void Declare(Engine::FieldList& f) { f.Add("Label", &Row::Label); f.Add("Count", &Row::Count); }
//   };
//   Engine::ComponentRegistry::Register<Row>("Row");   // once at start-up, before a template names it
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Color.h"
#include "Engine/Component.h"
#include "Engine/PersistentCall.h"
#include "Engine/UiEvent.h"
#include "Engine/Vector.h"

namespace Engine {

// Maps the objects and components of an original tree to their copies while cloning;
// anything outside the cloned tree maps to itself.
class CloneMap {
public:
    void Add(const GameObject* from, GameObject* to) { objects_[from] = to; }
    void Add(const Component* from, Component* to) { components_[from] = to; }
    GameObject* Map(GameObject* p) const;
    Component* Map(Component* p) const;

private:
    std::unordered_map<const GameObject*, GameObject*> objects_;
    std::unordered_map<const Component*, Component*> components_;
};

// Finds the node that a reference path of a template names; nullptr when none.
class ReferenceResolver {
public:
    virtual ~ReferenceResolver() = default;
    virtual GameObject* Resolve(std::string_view path) const = 0;
};

// A field that cannot be read from its template value; the loader adds where it happened.
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {

std::weak_ptr<const void> AliveOf(const Component& component);
GameObject* ResolveReference(const nlohmann::json& value, const ReferenceResolver& resolver);
[[noreturn]] void ThrowMissingComponent(const nlohmann::json& value, const std::type_info& type);
std::string TypeNameOf(const std::type_info& type);

template <typename V>
struct ValueCodec;

template <>
struct ValueCodec<bool> {
    static bool Read(const nlohmann::json& j);
};
template <>
struct ValueCodec<std::int32_t> {
    static std::int32_t Read(const nlohmann::json& j);
};
template <>
struct ValueCodec<std::int64_t> {
    static std::int64_t Read(const nlohmann::json& j);
};
template <>
struct ValueCodec<float> {
    static float Read(const nlohmann::json& j);
};
template <>
struct ValueCodec<double> {
    static double Read(const nlohmann::json& j);
};
template <>
struct ValueCodec<std::string> {
    static std::string Read(const nlohmann::json& j);
};
template <>
struct ValueCodec<Vector2> {
    static Vector2 Read(const nlohmann::json& j);
};
template <>
struct ValueCodec<Vector3> {
    static Vector3 Read(const nlohmann::json& j);
};
template <>
struct ValueCodec<Color> {
    static Color Read(const nlohmann::json& j);
};

// How one field type loads from a template and copies into a clone: values are read and copied
// as they are; references are paths that resolve against the template and are remapped by clones.
// Fields are assigned whole, except events, of which only the wired calls are set.
template <typename V>
struct FieldValue {
    static V Load(const nlohmann::json& j, const ReferenceResolver&)
    {
        if constexpr (std::is_enum_v<V>) return static_cast<V>(ValueCodec<std::int32_t>::Read(j));
        else return ValueCodec<V>::Read(j);
    }
    static V Copy(const V& v, const CloneMap&) { return v; }
};

template <>
struct FieldValue<GameObject*> {
    static GameObject* Load(const nlohmann::json& j, const ReferenceResolver& r) { return ResolveReference(j, r); }
    static GameObject* Copy(GameObject* v, const CloneMap& m) { return m.Map(v); }
};

template <typename T>
requires std::is_base_of_v<Component, T>
struct FieldValue<T*> {
    static T* Load(const nlohmann::json& j, const ReferenceResolver& r)
    {
        GameObject* node = ResolveReference(j, r);
        if (!node) return nullptr;
        for (const auto& c : ComponentsOf(*node))
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        ThrowMissingComponent(j, typeid(T));
    }
    static T* Copy(T* v, const CloneMap& m) { return v ? static_cast<T*>(m.Map(static_cast<Component*>(v))) : nullptr; }
};

// A wired call: {"target": "Path/To/Node", "method": "OnCloseClick"} and, when several
// components of the node have the operation, "component": "TypeName".
PersistentCall ResolveCall(const nlohmann::json& value, const ReferenceResolver& resolver);

template <typename... Args>
struct FieldValue<UiEvent<Args...>> {
    static void LoadInto(UiEvent<Args...>& event, const nlohmann::json& j, const ReferenceResolver& r)
    {
        if (!j.is_array()) throw FieldError("expected a list of calls");
        std::vector<PersistentCall> calls;
        for (const auto& e : j) calls.push_back(ResolveCall(e, r));
        event.SetPersistentCalls(std::move(calls));
    }
    static void CopyInto(UiEvent<Args...>& event, const UiEvent<Args...>& from, const CloneMap& m)
    {
        std::vector<PersistentCall> calls;
        for (const auto& c : from.persistentCalls()) {
            Component* target = m.Map(c.target);
            calls.push_back({target, target == c.target ? c.alive : AliveOf(*target), c.method});
        }
        event.SetPersistentCalls(std::move(calls));
    }
};

template <typename V>
struct FieldValue<std::vector<V>> {
    static std::vector<V> Load(const nlohmann::json& j, const ReferenceResolver& r)
    {
        if (!j.is_array()) throw FieldError("expected a list");
        std::vector<V> out;
        out.reserve(j.size());
        for (const auto& e : j) out.push_back(FieldValue<V>::Load(e, r));
        return out;
    }
    static std::vector<V> Copy(const std::vector<V>& v, const CloneMap& m)
    {
        std::vector<V> out;
        out.reserve(v.size());
        for (const auto& e : v) out.push_back(FieldValue<V>::Copy(e, m));
        return out;
    }
};

} // namespace detail

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const nlohmann::json&, const ReferenceResolver&)> load;
    std::function<void(const Component& from, Component& to, const CloneMap&)> copy;
};

class FieldList {
public:
    template <typename C, typename V>
    void Add(std::string name, V C::*member)
    {
        static_assert(std::is_base_of_v<Component, C>, "fields belong to components");
        FieldInfo f;
        f.name = std::move(name);
        f.load = [member](Component& c, const nlohmann::json& j, const ReferenceResolver& r) {
            auto& field = static_cast<C&>(c).*member;
            if constexpr (requires { detail::FieldValue<V>::LoadInto(field, j, r); })
                detail::FieldValue<V>::LoadInto(field, j, r);
            else field = detail::FieldValue<V>::Load(j, r);
        };
        f.copy = [member](const Component& from, Component& to, const CloneMap& m) {
            auto& field = static_cast<C&>(to).*member;
            const auto& source = static_cast<const C&>(from).*member;
            if constexpr (requires { detail::FieldValue<V>::CopyInto(field, source, m); })
                detail::FieldValue<V>::CopyInto(field, source, m);
            else field = detail::FieldValue<V>::Copy(source, m);
        };
        fields_.push_back(std::move(f));
    }

    // A field after whose loading from a template the component reacts (a style name applying
    // its style). Clones copy the member only: they copy the values it set as well.
    template <typename C, typename V>
    void Add(std::string name, V C::*member, void (C::*loaded)())
    {
        Add(std::move(name), member);
        auto load = std::move(fields_.back().load);
        fields_.back().load = [load = std::move(load), loaded](Component& c, const nlohmann::json& j,
                                                               const ReferenceResolver& r) {
            load(c, j, r);
            (static_cast<C&>(c).*loaded)();
        };
    }

    template <typename C>
    void Method(std::string name, void (C::*method)())
    {
        static_assert(std::is_base_of_v<Component, C>, "operations belong to components");
        methods_.push_back({std::move(name), [method](Component& c) { (static_cast<C&>(c).*method)(); }});
    }

private:
    friend class ComponentType;
    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
};

class ComponentType {
public:
    const std::string& name() const { return name_; }
    std::unique_ptr<Component> Create() const { return create_(); }
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;

    template <typename T>
    static ComponentType& Of()
    {
        static ComponentType type = Make<T>();
        return type;
    }

private:
    friend class ComponentRegistry;

    template <typename T>
    static ComponentType Make()
    {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Engine::Component");
        ComponentType t;
        t.name_ = detail::TypeNameOf(typeid(T));
        t.create_ = [] { return std::unique_ptr<Component>(new T()); };
        if constexpr (requires(FieldList & f) { T::Declare(f); }) {
            FieldList list;
            T::Declare(list);
            t.fields_ = std::move(list.fields_);
            t.methods_ = std::move(list.methods_);
        }
        return t;
    }

    std::string name_;
    std::function<std::unique_ptr<Component>()> create_;
    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
};

// Component classes by name, for templates, scenes and the platform services that create
// handlers by class name. The engine's own widgets are always registered.
class ComponentRegistry {
public:
    template <typename T>
    static void Register(std::string name)
    {
        Add(std::move(name), ComponentType::Of<T>());
    }
    static const ComponentType* Find(std::string_view name);
    // Forgets every name but those of the engine's own widgets.
    static void Clear();

private:
    static void Add(std::string name, ComponentType& type);
};

} // namespace Engine
