#pragma once
// Draws labels: their rich text laid out at the pixel size they appear at, aligned in their
// rectangle, glyph by glyph from the glyph cache. A label's layout is kept until its text,
// style or rectangle changes; each rebuild hands the label its glyph geometry (four vertices
// per drawn character, local units, y up), which link texts use for their hit areas.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "Engine/Sdl/GlyphCache.h"
#include "Engine/Sdl/ScreenMap.h"
#include "Engine/Sdl/TextLayout.h"
#include "Engine/Text.h"

struct SDL_Renderer;

namespace Engine::Sdl {

// The label of an input field: one line, clipped to its box and scrolled so the caret stays in
// view, with the input method's composition shown at the caret.
struct EditState {
    std::string composition;
    std::size_t caretAt = 0; // byte offset in the text
    bool caret = false;      // whether the caret shows (it blinks)
};

class TextDrawer {
public:
    // defaultSize: the size of labels whose own size is 0 or less.
    TextDrawer(FontCache& fonts, std::int32_t defaultSize) : fonts_(fonts), defaultSize_(defaultSize) {}

    void Draw(SDL_Renderer* renderer, GlyphCache& glyphs, Text& text, const NodeBox& box, const ScreenMap& map,
              const EditState* edit, const Color& caretColor);
    // One line of plain text, vertically centred and left-aligned in r (option lists).
    void DrawLine(SDL_Renderer* renderer, GlyphCache& glyphs, const std::string& text, const PixelRect& r,
                  std::int32_t pixelSize, const Color& color);
    // How many characters of a field's label (drawn this frame) lie left of a window pixel column.
    std::size_t CharactersBefore(const Text& text, float pixelX) const;
    // Drops the layouts of labels that no longer exist.
    void Prune();
    // Where a label's box is drawn in output pixels: its corner at the nearest whole pixel, so a
    // label moved by less than half a pixel draws the same pixels.
    static PixelRect Placed(const Box& rect, const ScreenMap& map);

private:
    // What a label's layout is built from. A label drawn again is compared with it in place, its
    // text and composition uncopied.
    struct Look {
        std::size_t caretAt = 0;
        bool field = false;
        std::int32_t pixelSize = 0;
        float w = 0.0f, h = 0.0f;
        bool wrap = true, rich = true;
        float lineSpacing = 1.0f;
        Color color;
        TextAnchor alignment = TextAnchor::UpperLeft;
        friend bool operator==(const Look&, const Look&) = default;
    };
    struct Key : Look {
        std::string text;
        std::string composition;
    };
    struct Entry {
        std::weak_ptr<const void> alive; // whether the label still exists
        // Whose label the entry is: its node's component stamp (a label made where a freed one
        // was belongs to another), read without reaching the label's alive token.
        std::uint64_t owner = 0;
        Key key;
        TextBlock block;
        std::vector<float> lineX;    // left end of each line in the box
        std::vector<float> baseline; // from the box's top
        float top = 0.0f;            // of the block in the box
        float left = 0.0f;           // of the line reaching furthest left, in the box
        float right = 0.0f;          // of the line reaching furthest right
        int compositionRun = -1;     // the run showing the composition, -1 when none
        int caretGlyph = 0;          // glyphs before the caret
        float scroll = 0.0f;         // pixels a field's line is shifted left
        float boxX = 0.0f;           // window pixel column of the box's left edge
        // Each glyph's image once fetched, while the glyph cache's serial is imagesOf: a label
        // drawn again finds its images without a lookup per glyph.
        std::vector<std::optional<GlyphImage>> images;
        std::uint64_t imagesOf = 0;
        bool IsComposition(int run) const { return run == compositionRun; }
    };

    void Rebuild(Entry& e, Text& text, float factor, const NodeBox& box, const ScreenMap& map);
    static const GlyphImage& ImageOf(Entry& e, GlyphCache& glyphs, std::size_t i);

    FontCache& fonts_;
    std::int32_t defaultSize_;
    std::unordered_map<const Text*, Entry> entries_;
};

// Preferred sizes of labels in design units, measured with the same fonts and layout as drawn.
class FontMeasurer : public ITextMeasurer {
public:
    FontMeasurer(std::shared_ptr<FontCache> fonts, std::int32_t defaultSize)
        : fonts_(std::move(fonts)), defaultSize_(defaultSize)
    {}
    Vector2 Measure(const Text& text, float maxWidth) override;

private:
    std::shared_ptr<FontCache> fonts_;
    std::int32_t defaultSize_;
};

} // namespace Engine::Sdl
