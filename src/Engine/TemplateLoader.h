#pragma once
// Builds object trees from their JSON description: templates (res/Prefab/<Name>.json) and
// scenes (res/Scene/<name>.json).
//
// A node:
//   {
//     "name": "Panel",                       text, default "GameObject"
//     "active": true,                        default true
//     "template": "Prefab/PromptForm",       optional: the node is a copy of that template;
//                                            "name", "active" and "rect" here override its own,
//                                            "components" and "children" here are added to it
//     "rect": {                              every member optional
//       "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
//       "position": [0, 0] or [0, 0, 0],     anchored position (and z)
//       "size": [100, 100],                  size beyond the anchored area ("sizeDelta")
//       "scale": [1, 1, 1]
//     },
//     "components": [
//       { "type": "Text",                    a registered component type
//         "enabled": true,                   default true
//         "fields": { "text": "...", "fontSize": 30, "color": "#FFCC00FF", "target": "Body/Label" } }
//     ],
//     "children": [ node, ... ]
//   }
// A template file is one node, its root. A scene file is {"roots": [node, ...]}.
// Field values: numbers, true/false, texts, lists; vectors as [x, y] or [x, y, z]; colours as
// "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1; enumerations as their number. A field that
// refers to an object or a component holds a path of child names relative to the template's
// root ("." is the root itself, "Body/Label" a descendant; in a scene the first name is a root
// of that scene), or null for none; a component reference takes the first component of the
// field's type on that node. Every reference is resolved when the tree is built; one that does
// not resolve raises TemplateError naming the template, the node and the field. A widget event
// (a button's "onClick") holds the calls wired to it: [{"target": "path", "method": "OnCloseClick"}],
// with "component": "TypeName" when several components of the target have that operation.
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

class GameObject;

class TemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TemplateLoader {
public:
    // source names the description in messages ("Prefab/EmployItem").
    static std::unique_ptr<GameObject> BuildTemplate(const nlohmann::json& root, std::string_view source);
    static std::vector<std::unique_ptr<GameObject>> BuildScene(const nlohmann::json& scene, std::string_view source);
    // Parses the JSON text of a description; TemplateError when malformed.
    static nlohmann::json Parse(std::string_view text, std::string_view source);
    // The parsed description of the resource source: the prefetched one when there is one, else
    // read and parsed now; TemplateError "<source>: <missing>" when there is no such resource.
    static nlohmann::json Read(std::string_view source, std::string_view missing);
};

} // namespace Engine
