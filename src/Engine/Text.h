#pragma once
// A text label. Rich-text tags (<color=#RRGGBB>..</color>, <a href=name>..</a>, <b>, <i>,
// <size=n>) stay in the string; the renderer interprets them. The renderer also installs a
// measurer so that preferred sizes match what it draws; without one a simple rule is used.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Color.h"
#include "Engine/Component.h"
#include "Engine/Vector.h"

namespace Engine {

class FieldList;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text;

class ITextMeasurer {
public:
    virtual ~ITextMeasurer() = default;
    // Size of the laid-out text; lines wrap at maxWidth when it is above 0.
    virtual Vector2 Measure(const Text& text, float maxWidth) = 0;
};

// Glyph quads the renderer built for a text: four vertices per drawn character, in text order;
// spaces, line feeds and tags draw none.
struct TextGeometry {
    std::vector<Vector2> vertices;
};

class Text : public Component {
public:
    Text();

    Color color;
    std::int32_t fontSize = 30;
    // The named style of the theme's sheet the label takes its colour and size from; a template
    // names it instead of restating them (set from a template, it overrides both).
    std::string style;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Wrap at the rectangle's width (otherwise lines overflow it).
    bool wrap = true;
    bool richText = true;
    float lineSpacing = 1.0f;
    bool raycastTarget = true;

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    // Width of the text on one line per line feed; height of the text wrapped at the rectangle.
    float preferredWidth() const;
    float preferredHeight() const;

    // Called by the renderer after it rebuilt this text's glyphs.
    virtual void OnGeometryBuilt(const TextGeometry&) {}

    // Takes colour and size from the named style (an unknown name is logged and changes nothing).
    void ApplyStyle();

    static void SetMeasurer(std::shared_ptr<ITextMeasurer> measurer);
    // The text without rich-text tags.
    static std::string StripTags(std::string_view text);

    static void Declare(FieldList& fields);

private:
    std::string text_;
};

} // namespace Engine
