#pragma once
// What a component implements to rewrite a UI element's mesh after the renderer built it and
// before it is drawn (a colour gradient, for example). The mesh is a triangle stream: three
// vertices per triangle, positions in the element's local space.
#include <cstdint>
#include <vector>

#include "Engine/Vector.h"

namespace Engine {

struct Color32 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
    friend bool operator==(const Color32&, const Color32&) = default;
};

struct UIVertex {
    Vector3 position;
    Color32 color;
    Vector2 uv;
};

class IMeshEffect {
public:
    virtual ~IMeshEffect() = default;
    virtual void ModifyMesh(std::vector<UIVertex>& triangles) = 0;
};

} // namespace Engine
