/*
 * Recolours a mesh by height. ModifyMesh hands a copy of the vertices to ModifyVertices, which
 * finds the lowest and highest y, turns each vertex's height into a fraction and blends all four
 * channels by it. The codec lets colours given as float channels be stored as bytes.
 */
#include "Code/Effect/GradientEffect.h"

#include <algorithm>
#include <cstdint>

#include "Engine/Color.h"
#include "Engine/ComponentType.h"
#include "Scripts/Base/SafeMath.h"

namespace Engine::detail {

// Templates write the colours as any colour value; the channels are kept as bytes.
template <>
struct ValueCodec<Color32> {
    static Color32 Read(const nlohmann::json& j)
    {
        const Color c = ValueCodec<Color>::Read(j);
        auto byte = [](float v) {
            // Clamping keeps the result within a byte, and adding 0.5 before truncation rounds to
            // nearest: 0.5 gives 128.0, stored as 128.
            return static_cast<std::uint8_t>(Velmora::Base::ToInt32(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f));
        };
        return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
    }
};

} // namespace Engine::detail

namespace {

std::uint8_t Blend(std::uint8_t bottom, std::uint8_t top, float t)
{
    // The byte difference is computed as int, so a top below bottom gives a negative slope instead
    // of wrapping.
    const float v = static_cast<float>(bottom) + static_cast<float>(top - bottom) * t;
    return static_cast<std::uint8_t>(std::clamp(Velmora::Base::ToInt32(v), 0, 255));
}

} // namespace

void GradientEffect::ModifyMesh(std::vector<Engine::UIVertex>& vh)
{
    if (!isActiveAndEnabled()) return;
    std::vector<Engine::UIVertex> list(vh);
    ModifyVertices(list);
    vh = std::move(list);
}

void GradientEffect::ModifyVertices(std::vector<Engine::UIVertex>& vertexList) const
{
    // The empty check also protects the dereference of lo and hi below.
    if (!isActiveAndEnabled() || vertexList.empty()) return;
    auto [lo, hi] = std::minmax_element(vertexList.begin(), vertexList.end(),
                                        [](const auto& a, const auto& b) { return a.position.y < b.position.y; });
    const float lowest = lo->position.y;
    const float span = hi->position.y - lowest;
    for (auto& v : vertexList) {
        // A flat element would divide by zero, so it takes fraction 0. With y from 10 to 30, a
        // vertex at 20 gets 0.5.
        const float t = span > 0.0f ? std::clamp((v.position.y - lowest) / span, 0.0f, 1.0f) : 0.0f;
        v.color = {Blend(bottomColor.r, topColor.r, t), Blend(bottomColor.g, topColor.g, t),
                   Blend(bottomColor.b, topColor.b, t), Blend(bottomColor.a, topColor.a, t)};
    }
}

void GradientEffect::Declare(Engine::FieldList& f)
{
    f.Add("topColor", &GradientEffect::topColor);
    f.Add("bottomColor", &GradientEffect::bottomColor);
}
