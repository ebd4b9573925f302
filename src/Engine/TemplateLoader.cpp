/*
 * Turns JSON descriptions into detached object trees in two passes. The first walks the nodes
 * recursively, creating objects and components and setting names, active flags and rects, while
 * component fields are only checked for existence and queued. The second loads the queued fields,
 * once the template's root or every scene root is known to the scope that resolves references.
 * Problems found in either pass are thrown as TemplateError with the source and, where known, the
 * node; the unique_ptr results then release whatever was built so far.
 */
#include "Engine/TemplateLoader.h"

#include <string>

#include "Engine/GameObject.h"
#include "Engine/Prefab.h"
#include "Engine/Resources.h"
#include "Engine/ScenePrefetch.h"

namespace Engine {
namespace {

using nlohmann::json;

// Where references of one description resolve: below its root, or among a scene's roots.
class Scope final : public ReferenceResolver {
public:
    std::string source;
    GameObject* root = nullptr;
    std::vector<GameObject*> sceneRoots;

    GameObject* Resolve(std::string_view path) const override
    {
        // In a template "." is the root, an empty path is no object, and anything else is searched
        // for from the root; the scene loop below is never reached.
        if (root) return path == "." ? root : (path.empty() ? nullptr : root->Find(path));
        const auto slash = path.find('/');
        for (GameObject* r : sceneRoots) {
            // "Canvas/Panel" looks for a root "Canvas" and then "Panel" below it. Without a slash,
            // substr(0, npos) is the whole path. The first root of that name decides, even when
            // the rest is not found under it.
            if (r->name() != path.substr(0, slash)) continue;
            return slash == std::string_view::npos ? r : r->Find(path.substr(slash + 1));
        }
        return nullptr;
    }
};

// A field waiting for the second pass. It borrows the component, the JSON value and the scope, so
// the tree, the document and the Builder must all outlive it; the node path is a copy because the
// walk builds those as temporaries.
struct PendingField {
    Component* component;
    const FieldInfo* field;
    const json* value;
    std::string node;
    const Scope* scope;
};

class Builder {
public:
    explicit Builder(std::string_view source) { scope_.source = source; }

    std::unique_ptr<GameObject> Template(const json& root)
    {
        auto tree = Node(root, ".");
        scope_.root = tree.get();
        ResolveFields();
        return tree;
    }

    std::vector<std::unique_ptr<GameObject>> Scene(const json& scene)
    {
        const json* roots = Member(scene, "roots");
        if (!roots || !roots->is_array()) Fail("", "a scene is an object with a list \"roots\"");
        std::vector<std::unique_ptr<GameObject>> out;
        for (const auto& r : *roots) {
            // A root's path is its own name, so its child reads "Canvas/Panel" in messages,
            // whereas a template's root is "." and its child just "Panel".
            out.push_back(Node(r, NodeName(r)));
            scope_.sceneRoots.push_back(out.back().get());
        }
        // Runs after the loop, so a field in the first root can refer to an object under the last
        // one.
        ResolveFields();
        return out;
    }

private:
    [[noreturn]] void Fail(const std::string& node, const std::string& what) const
    {
        throw TemplateError(scope_.source + (node.empty() ? "" : ": node '" + node + "'") + ": " + what);
    }

    // The member under key, or nullptr for a value that is no object or lacks it; never the
    // const operator[], which is undefined for a missing key.
    static const json* Member(const json& j, const char* key)
    {
        if (!j.is_object()) return nullptr;
        const auto it = j.find(key);
        return it != j.end() ? &*it : nullptr;
    }

    // Serves only the paths shown in messages; the object itself is named in Node.
    static std::string NodeName(const json& j)
    {
        const json* n = Member(j, "name");
        return n && n->is_string() ? n->get<std::string>() : "GameObject";
    }

    static std::string ChildPath(const std::string& parent, const std::string& name)
    {
        return parent == "." ? name : parent + "/" + name;
    }

    // Converts one plain value right away, and rethrows a conversion error with the node and
    // member added to it.
    template <typename V>
    V Read(const json& j, const std::string& node, const char* key)
    {
        try {
            return detail::FieldValue<V>::Load(j, scope_);
        } catch (const std::exception& e) {
            Fail(node, std::string("\"") + key + "\": " + e.what());
        }
    }

    void ApplyRect(GameObject& object, const json& rect, const std::string& node)
    {
        if (!rect.is_object()) Fail(node, "\"rect\" is not an object");
        auto& r = object.rect();
        for (const auto& [key, value] : rect.items()) {
            if (key == "anchorMin") r.anchorMin = Read<Vector2>(value, node, "anchorMin");
            else if (key == "anchorMax") r.anchorMax = Read<Vector2>(value, node, "anchorMax");
            else if (key == "pivot") r.pivot = Read<Vector2>(value, node, "pivot");
            else if (key == "size") r.sizeDelta = Read<Vector2>(value, node, "size");
            else if (key == "scale") r.localScale = Read<Vector3>(value, node, "scale");
            else if (key == "position") {
                // [10, 20, 5] sets the anchored position to (10, 20) and z to 5, while [10, 20]
                // leaves z as it was, which for a copied template is the template's own.
                if (value.is_array() && value.size() == 3) {
                    const Vector3 p = Read<Vector3>(value, node, "position");
                    r.anchoredPosition = {p.x, p.y};
                    r.positionZ = p.z;
                } else {
                    r.anchoredPosition = Read<Vector2>(value, node, "position");
                }
            } else {
                Fail(node, "unknown rect member \"" + key + "\"");
            }
        }
    }

    std::unique_ptr<GameObject> Node(const json& j, const std::string& node)
    {
        if (!j.is_object()) Fail(node, "a node is an object");
        std::unique_ptr<GameObject> object;
        // Looked up before the loop because the object must exist before the other members can be
        // applied over it.
        if (const auto it = j.find("template"); it != j.end()) {
            if (!it->is_string()) Fail(node, "\"template\" is not a text");
            object = GameObject::CloneDetached(Prefab::Load(it->get<std::string>()));
        } else {
            object = GameObject::CreateDetached("GameObject");
        }
        // nlohmann::json iterates an object's members sorted by key, so the order in the text has
        // no effect: "children" are built before this node's own "components".
        for (const auto& [key, value] : j.items()) {
            if (key == "name") object->SetName(Read<std::string>(value, node, "name"));
            else if (key == "active") object->SetActive(Read<bool>(value, node, "active"));
            else if (key == "rect") ApplyRect(*object, value, node);
            else if (key == "components") Components(*object, value, node);
            else if (key == "children") {
                if (!value.is_array()) Fail(node, "\"children\" is not a list");
                // Fields of the whole subtree join the same queue, so a child's references also
                // start from the outermost root and not from the child.
                for (const auto& child : value)
                    GameObject::Attach(Node(child, ChildPath(node, NodeName(child))), object.get());
            } else if (key != "template") {
                // Unknown members are errors, so a misspelt key is reported instead of being
                // ignored.
                Fail(node, "unknown member \"" + key + "\"");
            }
        }
        return object;
    }

    void Components(GameObject& object, const json& list, const std::string& node)
    {
        if (!list.is_array()) Fail(node, "\"components\" is not a list");
        for (const auto& c : list) {
            const json* type = Member(c, "type");
            if (!type || !type->is_string()) Fail(node, "a component needs a \"type\" text");
            const ComponentType* t = ComponentRegistry::Find(type->get<std::string>());
            if (!t) Fail(node, "unknown component type \"" + type->get<std::string>() + "\"");
            // A new component is added for every entry, so on a node copied from a template an
            // entry does not edit a component the copy already has.
            Component* added = object.AddComponent(*t);
            for (const auto& [key, value] : c.items()) {
                if (key == "enabled") added->SetEnabled(Read<bool>(value, node, "enabled"));
                else if (key == "fields") Fields(*added, value, node);
                else if (key != "type") Fail(node, t->name() + ": unknown member \"" + key + "\"");
            }
        }
    }

    void Fields(Component& component, const json& fields, const std::string& node)
    {
        if (!fields.is_object()) Fail(node, component.type().name() + ": \"fields\" is not an object");
        for (const auto& [key, value] : fields.items()) {
            const FieldInfo* f = component.type().FindField(key);
            if (!f) Fail(node, "field '" + component.type().name() + "." + key + "' does not exist");
            // value is a reference to the element inside the document, so its address stays valid
            // after this loop ends.
            pending_.push_back({&component, f, &value, node, &scope_});
        }
    }

    // References may point anywhere in the tree, so fields are set once the tree is complete.
    void ResolveFields()
    {
        for (const auto& p : pending_) {
            try {
                // Loading may throw for a wrong kind of value or an unresolved reference; both are
                // reported under the component type and field name.
                p.field->load(*p.component, *p.value, *p.scope);
            } catch (const std::exception& e) {
                Fail(p.node, "field '" + p.component->type().name() + "." + p.field->name + "': " + e.what());
            }
        }
        pending_.clear();
    }

    Scope scope_;
    std::vector<PendingField> pending_;
};

} // namespace

std::unique_ptr<GameObject> TemplateLoader::BuildTemplate(const nlohmann::json& root, std::string_view source)
{
    // The temporary Builder lives until the end of this expression, so the scope pointers in its
    // queue hold while the fields are resolved.
    return Builder(source).Template(root);
}

std::vector<std::unique_ptr<GameObject>> TemplateLoader::BuildScene(const nlohmann::json& scene,
                                                                    std::string_view source)
{
    return Builder(source).Scene(scene);
}

nlohmann::json TemplateLoader::Parse(std::string_view text, std::string_view source)
{
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw TemplateError(std::string(source) + ": malformed JSON: " + e.what());
    }
}

nlohmann::json TemplateLoader::Read(std::string_view source, std::string_view missing)
{
    // A prefetched description is already parsed, so neither the resource lookup nor Parse runs
    // for it.
    if (auto prefetched = ScenePrefetch::Take(source)) return std::move(*prefetched);
    const auto text = Resources::LoadText(source);
    if (!text) throw TemplateError(std::string(source) + ": " + std::string(missing));
    return Parse(*text, source);
}

} // namespace Engine
