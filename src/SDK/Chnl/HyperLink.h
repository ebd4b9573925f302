#pragma once
// A text whose <a href=name>label</a> spans are links: after each geometry rebuild it finds the
// characters of every link among the drawn characters (four vertices each), keeps one hit
// rectangle per line a label occupies, and raises OnLinkClick(name) for a click inside one.
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/ClickHandler.h"
#include "Engine/Text.h"
#include "Scripts/Base/Delegate.h"

namespace Talvek::SDK {

class HyperLink : public Engine::Text, public Engine::IClickHandler {
public:
    struct Rect {
        float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
        // Left and bottom edges inside, right and top edges outside.
        bool Contains(Engine::Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    };
    struct LinkInfo {
        std::int32_t start = 0;
        std::int32_t end = 0;
        std::string name;
        std::vector<Rect> rects;
    };

    Velmora::Base::Delegate<const std::string&> OnLinkClick;

    const std::vector<LinkInfo>& infos() const { return _infos; }

    void OnGeometryBuilt(const Engine::TextGeometry& geometry) override;
    void OnPointerClick(const Engine::PointerEvent& event) override;
    bool AcceptsClick() const override { return isActiveAndEnabled(); }

private:
    void InitInfo();
    void InitRect(const Engine::TextGeometry& geometry);

    std::vector<LinkInfo> _infos;
};

} // namespace Talvek::SDK
