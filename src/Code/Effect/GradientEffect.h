#pragma once
// A vertical colour gradient over a UI element: each vertex takes the colour between
// bottomColor (at the lowest vertex) and topColor (at the highest) by its height, replacing its
// own colour. An element whose vertices all lie at one height takes bottomColor.
#include <vector>

#include "Engine/Component.h"
#include "Engine/MeshEffect.h"

namespace Engine {
class FieldList;
}

class GradientEffect : public Engine::Component, public Engine::IMeshEffect {
public:
    Engine::Color32 topColor{255, 255, 255, 255};
    Engine::Color32 bottomColor{0, 0, 0, 255};

    // vh is the element's triangle stream.
    void ModifyMesh(std::vector<Engine::UIVertex>& vh) override;
    void ModifyVertices(std::vector<Engine::UIVertex>& vertexList) const;

    static void Declare(Engine::FieldList& fields);
};
