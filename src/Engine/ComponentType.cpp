/*
 * Turns template JSON into component fields and wired calls, and finds component classes by name.
 * The value readers check the JSON type before converting and throw FieldError on a mismatch,
 * while references and calls are resolved through the ReferenceResolver they are given. The name
 * table holds plain pointers to the static ComponentType that each class owns, so emptying it
 * destroys no type. Cloning takes a separate path: CloneMap swaps pointers into the original tree
 * for their copies.
 */
#include "Engine/ComponentType.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>

#include "Engine/BuiltinComponents.h"
#include "Engine/GameObject.h"

namespace Engine {

GameObject* CloneMap::Map(GameObject* p) const
{
    auto it = objects_.find(p);
    return it == objects_.end() ? p : it->second;
}

// Returning the input for an unknown pointer matters to the event copy in FieldValue, which
// compares the result with its input: equal means an outside target whose alive token is kept,
// different means a copy whose own token is fetched.
Component* CloneMap::Map(Component* p) const
{
    auto it = components_.find(p);
    return it == components_.end() ? p : it->second;
}

const FieldInfo* ComponentType::FindField(std::string_view name) const
{
    for (const auto& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

const MethodInfo* ComponentType::FindMethod(std::string_view name) const
{
    for (const auto& m : methods_)
        if (m.name == name) return &m;
    return nullptr;
}

namespace {

// A function-local static is built on first use, so registration works even from another file's
// static initialiser. The transparent std::less<> lets find take a string_view without building a
// string.
std::map<std::string, ComponentType*, std::less<>>& Names()
{
    static std::map<std::string, ComponentType*, std::less<>> names;
    return names;
}

double Number(const nlohmann::json& j)
{
    if (!j.is_number()) throw FieldError("expected a number, got " + j.dump());
    return j.get<double>();
}

float Channel(const nlohmann::json& list, std::size_t i) { return static_cast<float>(Number(list.at(i))); }

// Checks the length up front, so the Channel calls that follow cannot index past the end.
nlohmann::json Components(const nlohmann::json& j, std::size_t n)
{
    if (!j.is_array() || j.size() != n)
        throw FieldError("expected a list of " + std::to_string(n) + " numbers, got " + j.dump());
    return j;
}

} // namespace

// The static initialiser runs once, on the first lookup. RegisterBuiltinComponents must not call
// Find itself, since re-entering the initialiser of a local static is undefined behaviour.
const ComponentType* ComponentRegistry::Find(std::string_view name)
{
    // The engine's widgets are known before any scene loads.
    static const bool builtins = (RegisterBuiltinComponents(), true);
    (void)builtins;
    auto it = Names().find(name);
    return it == Names().end() ? nullptr : it->second;
}

// The widgets are added again here because the one-time initialiser in Find will not run a second
// time.
void ComponentRegistry::Clear()
{
    Names().clear();
    RegisterBuiltinComponents();
}

void ComponentRegistry::Add(std::string name, ComponentType& type)
{
    // Copied before the move below empties the parameter. This replaces the C++ class name set by
    // Make, and it is the name that "component" in a wired call is compared with. A type
    // registered under two names is found by both but reports the later one.
    type.name_ = name;
    Names()[std::move(name)] = &type;
}

namespace detail {

GameObject* ResolveReference(const nlohmann::json& value, const ReferenceResolver& resolver)
{
    // An explicit null is a valid way to leave a reference empty; a path that finds nothing is an
    // error.
    if (value.is_null()) return nullptr;
    if (!value.is_string()) throw FieldError("expected a reference path, got " + value.dump());
    GameObject* node = resolver.Resolve(value.get<std::string>());
    if (!node) throw FieldError("reference '" + value.get<std::string>() + "' does not resolve");
    return node;
}

const std::vector<std::unique_ptr<Component>>& ComponentsOf(const GameObject& object) { return object.components(); }

std::weak_ptr<const void> AliveOf(const Component& component) { return component.AliveToken(); }

PersistentCall ResolveCall(const nlohmann::json& value, const ReferenceResolver& resolver)
{
    const auto* target = value.is_object() && value.contains("target") ? &value["target"] : nullptr;
    const auto* method = value.is_object() && value.contains("method") ? &value["method"] : nullptr;
    if (!target || !method || !method->is_string())
        throw FieldError("a call is {\"target\": path, \"method\": name}, got " + value.dump());
    // The value is known to be an object by now, because both required keys were found in it.
    const auto* only = value.contains("component") ? &value["component"] : nullptr;
    GameObject* node = ResolveReference(*target, resolver);
    if (!node) throw FieldError("a call needs a target");
    const std::string name = method->get<std::string>();
    for (const auto& c : node->components()) {
        // Without "component" the first component that has the operation wins, in the order they
        // sit on the node. A "component" that is not a text matches none, so the call ends in the
        // error below.
        if (only && (!only->is_string() || c->type().name() != only->get<std::string>())) continue;
        if (const MethodInfo* m = c->type().FindMethod(name)) return {c.get(), c->AliveToken(), m};
    }
    throw FieldError("no component on '" + target->get<std::string>() + "' has the operation '" + name + "'");
}

void ThrowMissingComponent(const nlohmann::json& value, const std::type_info& type)
{
    throw FieldError("reference '" + value.get<std::string>() + "' has no " + TypeNameOf(type));
}

// The demangler allocates its result with malloc, so the text is copied into a string before being
// freed. If demangling fails, the raw type name is used.
std::string TypeNameOf(const std::type_info& type)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

bool ValueCodec<bool>::Read(const nlohmann::json& j)
{
    if (!j.is_boolean()) throw FieldError("expected true or false, got " + j.dump());
    return j.get<bool>();
}

// Going through double accepts 3.0 as 3 and refuses 2.5. For int32, 2147483648 is refused as one
// above the maximum.
template <typename Int>
Int ReadInteger(const nlohmann::json& j)
{
    const double d = Number(j);
    if (d != std::trunc(d) || d < static_cast<double>(std::numeric_limits<Int>::min()) ||
        d > static_cast<double>(std::numeric_limits<Int>::max()))
        throw FieldError("expected a whole number in range, got " + j.dump());
    return static_cast<Int>(d);
}

std::int32_t ValueCodec<std::int32_t>::Read(const nlohmann::json& j) { return ReadInteger<std::int32_t>(j); }
std::int64_t ValueCodec<std::int64_t>::Read(const nlohmann::json& j)
{
    // Integers skip the double, which is exact only up to 2^53: 9007199254740993 would come back
    // as 9007199254740992.
    if (j.is_number_integer()) return j.get<std::int64_t>();
    return ReadInteger<std::int64_t>(j);
}
float ValueCodec<float>::Read(const nlohmann::json& j) { return static_cast<float>(Number(j)); }
double ValueCodec<double>::Read(const nlohmann::json& j) { return Number(j); }

std::string ValueCodec<std::string>::Read(const nlohmann::json& j)
{
    if (!j.is_string()) throw FieldError("expected a text, got " + j.dump());
    return j.get<std::string>();
}

Vector2 ValueCodec<Vector2>::Read(const nlohmann::json& j)
{
    const auto v = Components(j, 2);
    return {Channel(v, 0), Channel(v, 1)};
}

Vector3 ValueCodec<Vector3>::Read(const nlohmann::json& j)
{
    const auto v = Components(j, 3);
    return {Channel(v, 0), Channel(v, 1), Channel(v, 2)};
}

Color ValueCodec<Color>::Read(const nlohmann::json& j)
{
    if (j.is_string()) {
        if (auto c = Color::FromHex(j.get<std::string>())) return *c;
        throw FieldError("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + j.dump());
    }
    // List channels are taken as written, not divided by 255, so half red is 0.5 here but "80" in
    // the hex form. Three entries mean opaque.
    if (j.is_array() && j.size() == 3) return {Channel(j, 0), Channel(j, 1), Channel(j, 2), 1.0f};
    const auto v = Components(j, 4);
    return {Channel(v, 0), Channel(v, 1), Channel(v, 2), Channel(v, 3)};
}

} // namespace detail
} // namespace Engine
