/*
 * Lays labels and input fields out at pixel size and draws them from cached glyph images. Draw
 * keeps an entry per text and has Rebuild lay it out again when its look, string or composition
 * changes; other frames reuse the entry and just work out scroll and position. CharactersBefore
 * reads the layout, box position and scroll that the last Draw left, so it answers for what was on
 * the output then. DrawLine and FontMeasurer::Measure use the same layout function but keep
 * nothing.
 */
#include "Engine/Sdl/TextDrawer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <SDL.h>

#include "Engine/GameObject.h"
#include "Engine/SafeMath.h"
#include "Engine/Sdl/Paint.h"

namespace Engine::Sdl {
namespace {

std::int32_t SizeOf(const Text& text, std::int32_t defaultSize)
{
    // A size of zero or less means the default size.
    return text.fontSize > 0 ? text.fontSize : defaultSize;
}

// Anchors count row by row, three to a row: value 5 is column 2 (right) and row 1 (middle).
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }

std::vector<TextRun> Runs(const Text& text, std::int32_t size)
{
    TextStyle base;
    base.color = text.color;
    base.size = size;
    return ParseRichText(text.text(), base, text.richText);
}

} // namespace

// Expects e.key to be filled already: text, caret, box size and alignment are read from there. The
// results are pixel offsets from the box's corner, so Draw can place them anew on each frame.
void TextDrawer::Rebuild(Entry& e, Text& text, float factor, const NodeBox& box, const ScreenMap& map)
{
    // Sizes (the label's and those of size tags) are design units; glyphs are made at pixel size.
    std::vector<TextRun> runs;
    e.compositionRun = -1;
    e.caretGlyph = 0;
    if (e.key.field) {
        // A field's value is plain text; the composition goes in at the caret.
        TextStyle style;
        style.color = text.color;
        style.size = e.key.pixelSize;
        const std::string_view value = e.key.text;
        const std::size_t at = std::min(e.key.caretAt, value.size());
        // caretAt is a byte offset, while caretGlyph counts decoded characters. For "abcd" with
        // the caret at 2 and composition "x", the runs are "ab", "x", "cd", compositionRun is 1
        // and caretGlyph is 2, which puts the caret before the composition.
        runs.push_back({DecodeUtf8(value.substr(0, at)), style});
        e.caretGlyph = static_cast<int>(runs.back().text.size());
        if (!e.key.composition.empty()) {
            e.compositionRun = static_cast<int>(runs.size());
            runs.push_back({DecodeUtf8(e.key.composition), style});
        }
        runs.push_back({DecodeUtf8(value.substr(at)), style});
    } else {
        runs = Runs(text, SizeOf(text, defaultSize_));
        // A size of 30 at factor 0.5 becomes 15; one that would round to 0 is held at 1.
        for (auto& r : runs)
            r.style.size = std::max(1, Velmora::Base::ToInt32(std::round(static_cast<float>(r.style.size) * factor)));
    }
    // Kept images are indexed by glyph, and the new layout renumbers the glyphs, so the old ones
    // no longer apply.
    e.imagesOf = 0;
    // A field passes width 0 whatever its wrap setting says, just as a label with wrap off does.
    e.block = LayOut(std::move(runs), e.key.wrap && !e.key.field ? e.key.w : 0.0f, e.key.lineSpacing, e.key.pixelSize,
                     fonts_);
    const int row = Row(e.key.alignment), col = Column(e.key.alignment);
    // A block 40 high in a box 100 high starts at 0, 30 or 60. One taller than its box gets a
    // negative top in the middle and bottom rows and sticks out above.
    e.top = row == 0 ? 0.0f : row == 1 ? (e.key.h - e.block.height) / 2.0f : e.key.h - e.block.height;
    e.lineX.clear();
    e.baseline.clear();
    // Starting from the opposite extremes lets the first line set both edges. Without lines they
    // stay there, so Draw checks for lines before using them.
    e.left = std::numeric_limits<float>::max();
    e.right = std::numeric_limits<float>::lowest();
    for (const auto& line : e.block.lines) {
        // A field's line longer than its box starts at the left and scrolls.
        const bool scrolls = e.key.field && line.width > e.key.w;
        e.lineX.push_back(col == 0 || scrolls ? 0.0f : col == 1 ? (e.key.w - line.width) / 2.0f : e.key.w - line.width);
        // The tallest ascent on the line sets the baseline that its runs of mixed sizes share; a
        // line without glyphs falls back to the text's own size.
        float ascent = 0.0f;
        for (int i = line.first; i < line.end; ++i)
            ascent = std::max(
                ascent,
                fonts_.Ascent(e.block.runs[static_cast<std::size_t>(e.block.glyphs[static_cast<std::size_t>(i)].run)]
                                  .style.size));
        if (ascent == 0.0f) ascent = fonts_.Ascent(e.key.pixelSize);
        e.baseline.push_back(e.top + line.top + ascent);
        e.left = std::min(e.left, e.lineX.back());
        e.right = std::max(e.right, e.lineX.back() + line.width);
    }

    // Geometry in the label's local units: pixels back to design units, relative to the pivot.
    const PixelRect px = Placed(box.rect, map);
    const PixelRect pivotPx = map.ToPixels({box.pivot.x, box.pivot.y, 0.0f, 0.0f});
    const float ux = map.scale() * box.scale.x, uy = map.scale() * box.scale.y;
    TextGeometry geometry;
    for (const auto& g : e.block.glyphs) {
        if (e.IsComposition(g.run) || IsBlank(g.cp)) continue;
        const auto li = static_cast<std::size_t>(g.line);
        const float size = static_cast<float>(e.block.runs[static_cast<std::size_t>(g.run)].style.size);
        const float left = px.x + e.lineX[li] + g.x, right = left + g.advance;
        const float top = px.y + e.baseline[li] - fonts_.Ascent(Velmora::Base::ToInt32(size));
        const float bottom = top + fonts_.LineHeight(Velmora::Base::ToInt32(size));
        // Pixels run down and local units run up, hence the swapped y difference. With the pivot
        // at pixel (100, 100) and a scale of 2, pixel (120, 90) becomes (10, 5).
        auto local = [&](float x, float y) { return Vector2{(x - pivotPx.x) / ux, (pivotPx.y - y) / uy}; };
        geometry.vertices.insert(geometry.vertices.end(),
                                 {local(left, top), local(right, top), local(right, bottom), local(left, bottom)});
    }
    // The label gets four corners per visible glyph, clockwise from the top left. This happens on
    // a rebuild, not on frames that reuse the entry.
    text.OnGeometryBuilt(geometry);
}

void TextDrawer::Draw(SDL_Renderer* renderer, GlyphCache& glyphs, Text& text, const NodeBox& box, const ScreenMap& map,
                      const EditState* edit, const Color& caretColor)
{
    const PixelRect px = Placed(box.rect, map);
    const float factor = map.scale() * box.scale.y;
    const std::string_view composition = edit ? std::string_view(edit->composition) : std::string_view();
    // Whatever the layout depends on belongs in here, or a change to it would leave the old layout
    // on show. The box's position is left out, so a label that just moves is not laid out again.
    const Look look{
        edit ? edit->caretAt : 0,
        edit != nullptr,
        std::max(1, Velmora::Base::ToInt32(std::round(static_cast<float>(SizeOf(text, defaultSize_)) * factor))),
        std::round(px.w),
        std::round(px.h),
        text.wrap,
        text.richText,
        text.lineSpacing,
        text.color,
        text.alignment};
    auto [it, added] = entries_.try_emplace(&text);
    Entry& e = it->second;
    // Entries are found by the label's address, which a later label may reuse, so the owner's
    // stamp is compared as well.
    if (added || e.owner != text.gameObject()->componentStamp() || !(static_cast<const Look&>(e.key) == look) ||
        e.key.text != text.text() || e.key.composition != composition) {
        e.alive = text.AliveToken();
        e.owner = text.gameObject()->componentStamp();
        // Must be set before Rebuild, which reads it.
        e.key = {look, text.text(), std::string(composition)};
        Rebuild(e, text, factor, box, map);
    }
    // Stored on reused entries too, so that CharactersBefore follows a field that has moved.
    e.boxX = px.x;
    const float caretW = std::max(2.0f, factor * 3.0f);
    float caretX = 0.0f;
    if (edit) {
        caretX = e.lineX.empty() ? 0.0f : e.lineX[0];
        // The caret's column in the box before scrolling, then the scroll that keeps it inside.
        if (static_cast<std::size_t>(e.caretGlyph) < e.block.glyphs.size())
            caretX += e.block.glyphs[static_cast<std::size_t>(e.caretGlyph)].x;
        else if (!e.block.lines.empty()) caretX += e.block.lines[0].width;
        // In a box 200 wide with a caret 3 wide, a caret at 250 scrolls to 53; moving it back to
        // 40 then lowers the scroll to 40. The clamp below takes back scroll left over when the
        // text gets shorter.
        if (caretX - e.scroll > px.w - caretW) e.scroll = caretX - px.w + caretW;
        if (caretX - e.scroll < 0.0f) e.scroll = caretX;
        const float widest = e.block.lines.empty() ? 0.0f : e.block.lines[0].width;
        e.scroll = std::clamp(e.scroll, 0.0f, std::max(0.0f, widest - px.w + caretW));
    } else {
        e.scroll = 0.0f;
    }
    SDL_Rect outer{};
    const bool clipped = SDL_RenderIsClipEnabled(renderer);
    if (edit) {
        // A field's text stays inside the field.
        SDL_RenderGetClipRect(renderer, &outer);
        SDL_Rect inner{Velmora::Base::ToInt32(std::floor(px.x)), Velmora::Base::ToInt32(std::floor(px.y)),
                       Velmora::Base::ToInt32(std::ceil(px.w)), Velmora::Base::ToInt32(std::ceil(px.h))};
        if (clipped) SDL_IntersectRect(&inner, &outer, &inner);
        // A field wholly outside the outer clip gets one pixel off the output's corner instead of
        // an empty rectangle, so none of it shows.
        if (inner.w <= 0 || inner.h <= 0) inner = {-1, -1, 1, 1};
        SDL_RenderSetClipRect(renderer, &inner);
    }
    const float shift = px.x - e.scroll;
    // What is being painted: a label or glyph wholly outside it draws nothing.
    SDL_Rect paint{};
    const bool culls = SDL_RenderIsClipEnabled(renderer);
    if (culls) SDL_RenderGetClipRect(renderer, &paint);
    const SDL_FRect area{static_cast<float>(paint.x), static_cast<float>(paint.y), static_cast<float>(paint.w),
                         static_cast<float>(paint.h)};
    if (!edit && clipped && !e.block.lines.empty()) {
        // A glyph's image may reach past its advance and line: a margin of the text's size.
        const float pad = static_cast<float>(e.key.pixelSize);
        const SDL_FRect text{shift + e.left - pad, px.y + e.top - pad, e.right - e.left + 2.0f * pad,
                             e.block.height + 2.0f * pad};
        // Returning here is fine for a label because its clip was not changed; a field has to
        // reach the end, where the outer clip is put back.
        if (!SDL_HasIntersectionF(&text, &area)) return;
    }
    for (std::size_t i = 0; i < e.block.glyphs.size(); ++i) {
        const PlacedGlyph& g = e.block.glyphs[i];
        if (IsBlank(g.cp)) continue;
        const TextStyle& style = e.block.runs[static_cast<std::size_t>(g.run)].style;
        const GlyphImage& image = ImageOf(e, glyphs, i);
        if (!image.texture) continue;
        const auto li = static_cast<std::size_t>(g.line);
        const SDL_FRect dst{shift + e.lineX[li] + g.x, px.y + e.baseline[li] - fonts_.Ascent(style.size),
                            static_cast<float>(image.w), static_cast<float>(image.h)};
        // A pixel's margin for how the renderer rounds the corner.
        const SDL_FRect reach{dst.x - 1.0f, dst.y - 1.0f, dst.w + 2.0f, dst.h + 2.0f};
        // Composition glyphs are exempt because their underline, drawn in this same pass, is not
        // covered by reach.
        if (culls && !e.IsComposition(g.run) && !SDL_HasIntersectionF(&reach, &area)) continue;
        // A texture keeps the alpha last set on it, so it is set before each copy.
        SDL_SetTextureAlphaMod(image.texture, ToSdl(style.color).a);
        SDL_RenderCopyF(renderer, image.texture, nullptr, &dst);
        if (e.IsComposition(g.run)) {
            // The composition is underlined so the player sees it is not typed yet.
            SetColor(renderer, caretColor);
            const SDL_FRect line{dst.x, px.y + e.baseline[li] + 2.0f, g.advance, std::max(1.0f, factor * 2.0f)};
            SDL_RenderFillRectF(renderer, &line);
        }
    }
    if (edit && edit->caret) {
        // With no line laid out, the caret hangs from the top of the box.
        const float base = e.baseline.empty() ? px.y + fonts_.Ascent(e.key.pixelSize) : px.y + e.baseline[0];
        SetColor(renderer, caretColor);
        const SDL_FRect caret{px.x + caretX - e.scroll, base - fonts_.Ascent(e.key.pixelSize), caretW,
                              fonts_.LineHeight(e.key.pixelSize)};
        SDL_RenderFillRectF(renderer, &caret);
    }
    // Null turns clipping off again if it was off on entry.
    if (edit) SDL_RenderSetClipRect(renderer, clipped ? &outer : nullptr);
}

const GlyphImage& TextDrawer::ImageOf(Entry& e, GlyphCache& glyphs, std::size_t i)
{
    // images is sized together with imagesOf, so the serial is tested before the index is used.
    if (e.imagesOf == glyphs.serial() && e.images[i]) return *e.images[i];
    const PlacedGlyph& g = e.block.glyphs[i];
    // Get may itself change the serial, which is why it is read again below. All slots are then
    // emptied and this glyph's alone is filled.
    const GlyphImage image = glyphs.Get(g.cp, e.block.runs[static_cast<std::size_t>(g.run)].style);
    // Copies kept from another serial (or from before this fetch made the cache let go) are stale.
    if (e.imagesOf != glyphs.serial()) {
        e.images.assign(e.block.glyphs.size(), std::nullopt);
        e.imagesOf = glyphs.serial();
    }
    return *(e.images[i] = image);
}

// Counts decoded characters, blanks included, not bytes. A text that was not drawn yet, or whose
// label is gone, gives 0.
std::size_t TextDrawer::CharactersBefore(const Text& text, float pixelX) const
{
    const auto it = entries_.find(&text);
    if (it == entries_.end() || it->second.alive.expired()) return 0;
    const Entry& e = it->second;
    // With the box at 100, a scroll of 20 and the line at 0, pixel 150 is 70 along the line.
    const float x = pixelX - e.boxX + e.scroll - (e.lineX.empty() ? 0.0f : e.lineX[0]);
    std::size_t count = 0;
    for (const auto& g : e.block.glyphs) {
        if (e.IsComposition(g.run) || g.line > 0) continue;
        // A click counts a glyph once it is past its middle: at 70, a glyph at 60 with advance 16
        // (middle 68) counts, and the next at 76 stops the loop.
        if (g.x + g.advance / 2.0f > x) break;
        ++count;
    }
    return count;
}

// Centres the first line vertically in r and starts it at the left edge. Glyphs that would cross
// the right edge are left out whole, without touching the clip.
void TextDrawer::DrawLine(SDL_Renderer* renderer, GlyphCache& glyphs, const std::string& text, const PixelRect& r,
                          std::int32_t pixelSize, const Color& color)
{
    TextStyle style;
    style.color = color;
    style.size = pixelSize;
    const TextBlock block = LayOut({{DecodeUtf8(text), style}}, 0.0f, 1.0f, pixelSize, fonts_);
    const float baseline = r.y + (r.h - fonts_.LineHeight(pixelSize)) / 2.0f + fonts_.Ascent(pixelSize);
    const SDL_Color c = ToSdl(color);
    for (const auto& g : block.glyphs) {
        if (g.line > 0) break;
        if (IsBlank(g.cp) || g.x + g.advance > r.w) continue;
        const GlyphImage& image = glyphs.Get(g.cp, style);
        if (!image.texture) continue;
        const SDL_FRect dst{r.x + g.x, baseline - fonts_.Ascent(pixelSize), static_cast<float>(image.w),
                            static_cast<float>(image.h)};
        SDL_SetTextureAlphaMod(image.texture, c.a);
        SDL_RenderCopyF(renderer, image.texture, nullptr, &dst);
    }
}

// Rounds the corner but keeps the size, so text starts on a whole pixel. Rebuild and Draw both go
// through here, which keeps the reported geometry in step with what is drawn.
PixelRect TextDrawer::Placed(const Box& rect, const ScreenMap& map)
{
    PixelRect px = map.ToPixels(rect);
    px.x = std::round(px.x);
    px.y = std::round(px.y);
    return px;
}

void TextDrawer::Prune()
{
    std::erase_if(entries_, [](const auto& kv) { return kv.second.alive.expired(); });
}

// Works at the unscaled size, so maxWidth and the result are in design units.
Vector2 FontMeasurer::Measure(const Text& text, float maxWidth)
{
    const std::int32_t size = SizeOf(text, defaultSize_);
    const TextBlock block = LayOut(Runs(text, size), maxWidth, text.lineSpacing, size, *fonts_);
    return {block.width, block.height};
}

} // namespace Engine::Sdl
