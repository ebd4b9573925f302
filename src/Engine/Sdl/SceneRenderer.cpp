/*
 * Draws the laid-out scene with SDL and, when frames are retained, repaints only the rectangles
 * that differ from the last painted frame. LayOut computes the screen map, the boxes and a
 * FrameState of digests, extents and covers; RenderLaidOut compares that state with the painted
 * one and calls Paint for each damaged rectangle. Boxes and state nodes share their indices, so
 * both have to come from the same LayOut. Changed lays out as well, so RenderLaidOut can follow it
 * directly.
 */
#include "Engine/Sdl/SceneRenderer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <string_view>

#include <SDL.h>

#include "Engine/Button.h"
#include "Engine/CanvasScaler.h"
#include "Engine/Dropdown.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/InputField.h"
#include "Engine/MeshEffect.h"
#include "Engine/SafeMath.h"
#include "Engine/SceneManager.h"
#include "Engine/Sdl/Paint.h"
#include "Engine/Sdl/PictureBlit.h"
#include "Engine/Text.h"
#include "Engine/Time.h"
#include "Engine/Toggle.h"
#include "Engine/VideoPlayer.h"

namespace Engine::Sdl {
namespace {

// Every few seconds the layouts of destroyed labels are let go.
constexpr std::int64_t PruneEvery = 300;
// Pixels a node's extent reaches past its box.
constexpr int ExtentPad = 2;

// The first control found decides, in the order button, toggle, field, dropdown; later ones are
// not asked.
bool Disabled(const NodeParts& parts)
{
    if (parts.button) return !parts.button->interactable;
    if (parts.toggle) return !parts.toggle->interactable;
    if (parts.field) return !parts.field->interactable;
    if (parts.dropdown) return !parts.dropdown->interactable;
    return false;
}

// The input field that shows its value in this label: the label is the field's object or its
// direct child.
const InputField* FieldOf(const Text& text, const NodeBox& box)
{
    // The node's own field is tried before its parent's, and a root has no parent parts.
    for (const NodeParts* at : {box.parts, box.parentParts})
        if (at && at->field && at->field->textComponent == &text) return at->field;
    return nullptr;
}

bool HasMeshEffect(const NodeParts& parts)
{
    return std::ranges::any_of(parts.effects,
                               [](const NodeParts::Effect& e) { return e.component->isActiveAndEnabled(); });
}

// Whether the node draws a label and nothing else.
bool LabelOnly(const NodeParts& parts)
{
    // Disabled parts are passed over, but an enabled part of any kind besides Text and Other gives
    // false. State relies on this to digest such a node by its whole pixels only.
    bool label = false;
    for (const NodeParts::Part& p : parts.all) {
        if (!p.component->enabled()) continue;
        if (p.kind == PartKind::Text) label = true;
        else if (p.kind != PartKind::Other) return false;
    }
    return label;
}

// A hash of the values a frame is drawn from.
class Digest {
public:
    // A word at a time: one multiply, then the high half folded down so that the next multiply
    // spreads every bit (byte-wise FNV took eight multiplies per value of every node, every frame).
    void Add(std::uint64_t v)
    {
        h_ = (h_ ^ v) * 0x9e3779b97f4a7c15ull;
        h_ ^= h_ >> 32;
    }
    // Compares bits, not values: 0 and -0 differ, which costs at most a needless repaint, while an
    // unchanged NaN counts as unchanged.
    void Add(float v) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(v))); }
    void Add(const void* p) { Add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p))); }
    // std::hash is only sure to give the same result within one run of the program, so a digest is
    // not fit for storing.
    void Add(std::string_view text) { Add(static_cast<std::uint64_t>(std::hash<std::string_view>{}(text))); }
    void Add(const Box& b)
    {
        Add(b.x);
        Add(b.y);
        Add(b.w);
        Add(b.h);
    }
    void Add(const Color& c)
    {
        Add(c.r);
        Add(c.g);
        Add(c.b);
        Add(c.a);
    }
    std::uint64_t value() const { return h_; }

private:
    // A start other than zero makes leading zeros count; from zero, adding 0 would leave the hash
    // at 0.
    std::uint64_t h_ = 0xcbf29ce484222325ull;
};

// The largest centred rectangle of proportions w to h inside r: 200 x 100 in a 100 x 100 box gives
// k = 0.5, so 100 x 50 with 25 free above and below. An empty picture gets r itself, which avoids
// dividing by zero.
PixelRect Fit(const PixelRect& r, float w, float h)
{
    if (w <= 0.0f || h <= 0.0f) return r;
    const float k = std::min(r.w / w, r.h / h);
    return {r.x + (r.w - w * k) / 2.0f, r.y + (r.h - h * k) / 2.0f, w * k, h * k};
}

// Whole pixels touched by a box of the design area, grown by pad on every side.
SDL_Rect PixelsOf(const ScreenMap& map, const Box& b, int pad = 0)
{
    const PixelRect p = map.ToPixels(b);
    // Near edges round down and far edges up, so partly touched pixels count: 10.2 to 20.1 becomes
    // 10 to 21, a width of 11.
    const int x0 = Velmora::Base::ToInt32(std::floor(p.x)) - pad, y0 = Velmora::Base::ToInt32(std::floor(p.y)) - pad;
    const int x1 = Velmora::Base::ToInt32(std::ceil(p.x + p.w)) + pad,
              y1 = Velmora::Base::ToInt32(std::ceil(p.y + p.h)) + pad;
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

Box DesignArea(const ScreenMap& map)
{
    return {-map.design().x / 2.0f, -map.design().y / 2.0f, map.design().x, map.design().y};
}

} // namespace

// The texture that holds a video player's latest frame. The slots are keyed by the player's
// address, so alive tells whether that player still exists, and serial names the frame last
// uploaded.
struct SceneRenderer::VideoTexture {
    std::weak_ptr<const void> alive;
    SDL_Texture* texture = nullptr;
    std::uint64_t serial = 0;
    int w = 0, h = 0;
    ~VideoTexture()
    {
        if (texture) SDL_DestroyTexture(texture);
    }
};

// The textures_ callback passes an address on to scaled_, which then drops the copies keyed by it.
// It captures this, so the renderer object has to stay where it is.
SceneRenderer::SceneRenderer(SDL_Renderer* renderer, std::shared_ptr<FontCache> fonts, const Theme& theme)
    : renderer_(renderer), fonts_(std::move(fonts)), theme_(theme), glyphs_(renderer, *fonts_),
      textures_(renderer, [this](const void* gone) { scaled_.Forget(gone); }), scaled_(renderer),
      texts_(*fonts_, theme.fontNormal), covers_(renderer)
{
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Defined here because deleting the videos' unique pointers needs the complete VideoTexture.
SceneRenderer::~SceneRenderer() = default;

float SceneRenderer::ScaleFor(int w, int h)
{
    // The first active root with an enabled scaler decides. Without one the result is 0, which
    // LayOut passes on to ScreenMap as it is.
    for (GameObject* root : SceneManager::AllRoots()) {
        if (!root->activeSelf()) continue;
        if (const auto* scaler = root->GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled())
            return scaler->ScaleFactor({static_cast<float>(w), static_cast<float>(h)});
    }
    return 0.0f;
}

void SceneRenderer::Render(int w, int h, const PointerLook& look)
{
    LayOut(w, h, look);
    RenderLaidOut();
}

void SceneRenderer::RenderLaidOut()
{
    // Other code may have changed SDL's clip since the last frame, so the remembered one is
    // dropped and the first Clip call is sure to reach SDL.
    clip_.reset();
    // No result means the whole output is painted; an empty list means nothing differs and nothing
    // is painted.
    const auto damage = retained_ && painted_ ? Damage(*painted_, laid_) : std::nullopt;
    paintedRects_ = damage ? *damage : std::vector<SDL_Rect>{{0, 0, width_, height_}};
    // The bars lie outside the design area, which Paint keeps within, so a partial repaint leaves
    // them as they are.
    if (!damage) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        FillBars(width_, height_);
    }
    for (const SDL_Rect& r : paintedRects_) Paint(r);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // The clip was just removed without going through Clip, so what Clip remembers no longer
    // holds.
    clip_.reset();
    // Stored only after painting, so the next comparison is with what was really drawn, even if
    // several layouts come in between.
    if (retained_) painted_ = laid_;

    // Counts rendered frames, not layouts. A picture outside all the repainted rectangles may lose
    // its scaled copy here; the copy is made again when it is next drawn.
    if (++frames_ % PruneEvery == 0) {
        texts_.Prune();
        scaled_.Prune();
        std::erase_if(videos_, [](const auto& kv) { return kv.second->alive.expired(); });
    }
}

// Repaints one damaged rectangle, cut to the design area, from the background up to the option
// list.
void SceneRenderer::Paint(const SDL_Rect& damage)
{
    // The design area clips everything, so letterbox bars stay clean.
    const SDL_Rect full = PixelsOf(map_, DesignArea(map_));
    SDL_Rect area{};
    if (!SDL_IntersectRect(&full, &damage, &area)) return;
    // Every pixel is painted once: the background unless a fill hides it, then what is above;
    // the background and opaque fills leave out what the opaque fills drawn after them hide.
    const std::size_t first = FirstVisible(area);
    covers_.Start(laid_.nodes, area);
    Clip(area);
    // Position 0 is the background and position i + 1 is node i, the numbering FirstVisible uses
    // too.
    covers_.Under(0, area);
    if (first == 0) FillRect(renderer_, map_.Area(), theme_.background, &covers_);
    const auto& boxes = layout_.boxes();
    // The covering node itself has to be drawn: if node 4 hides everything below it, first is 5
    // and the loop starts at 4.
    for (std::size_t i = first == 0 ? 0 : first - 1; i < boxes.size(); ++i) {
        SDL_Rect clip = area;
        if (boxes[i].clip) {
            const SDL_Rect own = PixelsOf(map_, *boxes[i].clip);
            if (!SDL_IntersectRect(&own, &area, &clip)) continue;
        }
        // A node that cannot touch this rectangle is not drawn.
        if (!SDL_HasIntersection(&clip, &laid_.nodes[i].extent)) continue;
        Clip(clip);
        covers_.Under(i + 1, clip);
        DrawNode(boxes[i], look_);
    }
    // The last node may have left a narrower clip, and the option list is bound only by the
    // damaged area.
    Clip(area);
    if (const auto& list = layout_.optionList()) DrawOptions(*list);
}

// The pixels this node is sure to fill opaquely, or an empty rectangle. It has to err on the small
// side: Paint skips what lies under a cover, so a pixel claimed but not filled would keep its old
// content.
SDL_Rect SceneRenderer::Cover(const NodeBox& box, const PointerLook& look) const
{
    const Image* image = box.parts->image;
    // An effect may move the corners, so the box no longer tells what is filled.
    if (!image || !image->enabled() || HasMeshEffect(*box.parts)) return {};
    const BoxStyle* style = theme_.StyleOf(image->sprite);
    // A named sprite without a style is a picture, which may have see-through pixels; an empty
    // name is a plain fill.
    if (!style && !image->sprite.empty()) return {};
    Color color = image->color;
    // Has to choose the tint as DrawNode does, disabled before pressed, or the alpha judged here
    // is not the one drawn.
    if (Disabled(*box.parts)) color = Multiply(color, theme_.disabledTint);
    else if (look.pressed == box.node) color = Multiply(color, theme_.pressedTint);
    // Judged in bytes, as FillRect does: an alpha of 0.999 rounds to 255 and counts as opaque.
    if (ToSdl(style ? Multiply(style->fill, color) : color).a < 255) return {};
    // The pixels the software renderer fills: it truncates a rectangle's corner and size.
    const PixelRect p = map_.ToPixels(box.rect);
    SDL_Rect cover{static_cast<int>(p.x), static_cast<int>(p.y), static_cast<int>(p.w), static_cast<int>(p.h)};
    const SDL_Rect area = PixelsOf(map_, DesignArea(map_));
    if (!SDL_IntersectRect(&cover, &area, &cover)) return {};
    if (box.clip) {
        const SDL_Rect clip = PixelsOf(map_, *box.clip);
        if (!SDL_IntersectRect(&cover, &clip, &cover)) return {};
    }
    return cover;
}

std::size_t SceneRenderer::FirstVisible(const SDL_Rect& damage) const
{
    // Searches from the topmost node down, so the first match hides the most. One cover has to
    // fill the whole rectangle alone; several that fill it together are not recognised here.
    for (std::size_t i = laid_.nodes.size(); i-- > 0;) {
        SDL_Rect covered{};
        if (SDL_IntersectRect(&laid_.nodes[i].cover, &damage, &covered) && SDL_RectEquals(&covered, &damage))
            return i + 1;
    }
    return 0;
}

// The letterbox bars around the design area (a clear would paint the whole output).
void SceneRenderer::FillBars(int w, int h)
{
    // Out to whole pixels, over the area's edge: what is drawn next covers the overlap, and no
    // pixel row between a bar and the area keeps the last frame. The area's fill ends where the
    // software renderer cuts its size short, which may be a pixel before the area does.
    const PixelRect a = map_.Area();
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // With a.y = 10.4 and a.h = 100.4 the top bar ends at 11 and the bottom one starts at 10 + 100
    // = 110, although the area ends at 110.8.
    const float top = std::ceil(a.y), bottom = std::trunc(a.y) + std::trunc(a.h), left = std::ceil(a.x),
                right = std::trunc(a.x) + std::trunc(a.w);
    for (const PixelRect& bar : {PixelRect{0.0f, 0.0f, fw, top}, PixelRect{0.0f, bottom, fw, fh - bottom},
                                 PixelRect{0.0f, 0.0f, left, fh}, PixelRect{right, 0.0f, fw - right, fh}})
        if (bar.w > 0.0f && bar.h > 0.0f) FillRect(renderer_, bar, theme_.letterbox);
}

// Stores the new signature at once, so a change is reported a single time: a caller that gets true
// and does not render will not be told again.
bool SceneRenderer::Changed(int w, int h, const PointerLook& look)
{
    LayOut(w, h, look);
    const std::uint64_t now = laid_.Signature();
    if (now == signature_) return false;
    signature_ = now;
    return true;
}

void SceneRenderer::LayOut(int w, int h, const PointerLook& look)
{
    width_ = w;
    height_ = h;
    look_ = look;
    // The order matters from here on: the option list is placed from the boxes Build makes, and
    // State reads the map, the boxes and the list.
    map_ = ScreenMap(GameObject::RootSize(), static_cast<float>(w), static_cast<float>(h), ScaleFor(w, h));
    layout_.Build(GameObject::RootSize());
    layout_.BuildOptionList(theme_.dropdownItemHeight, theme_.dropdownMaxItems, look.optionFirst);
    laid_ = State();
}

// Describes the frame without drawing it. Each value that DrawNode or DrawOptions takes from the
// scene has to go into a digest here, or its change would not show as a difference.
FrameState SceneRenderer::State() const
{
    const int w = width_, h = height_;
    const PointerLook& look = look_;
    const Box area = DesignArea(map_);
    const SDL_Rect areaPixels = PixelsOf(map_, area);
    FrameState state;
    // Collects what belongs to no single node: the output size, the scale and the option list,
    // which is drawn over the nodes.
    Digest wide;
    // Both sizes share one word. The cast of h keeps its sign bits out of the upper half, where w
    // is.
    wide.Add(static_cast<std::uint64_t>(w) << 32 | static_cast<std::uint32_t>(h));
    wide.Add(map_.scale());
    wide.Add(static_cast<std::uint64_t>(look.optionFirst));
    if (const auto& list = layout_.optionList()) {
        wide.Add(list->frame);
        wide.Add(static_cast<std::uint64_t>(list->first));
        for (const std::string& option : list->dropdown->options()) wide.Add(option);
    }
    state.wide = wide.value();
    state.nodes.reserve(layout_.boxes().size());
    for (const NodeBox& box : layout_.boxes()) {
        const GameObject& node = *box.node;
        Digest d;
        // With the address included, another object at the same place in the list counts as a
        // change even if it looks alike.
        d.Add(&node);
        if (LabelOnly(*box.parts)) {
            // A label is drawn at whole pixels: a smaller move leaves its frame as it was.
            const PixelRect px = TextDrawer::Placed(box.rect, map_);
            d.Add(px.x);
            d.Add(px.y);
            d.Add(std::round(px.w));
            d.Add(std::round(px.h));
        } else {
            d.Add(box.rect);
            d.Add(box.pivot.x);
            d.Add(box.pivot.y);
        }
        if (box.clip) d.Add(*box.clip);
        d.Add(box.scale.x);
        d.Add(box.scale.y);
        d.Add(static_cast<std::uint64_t>(Disabled(*box.parts)) << 1 |
              static_cast<std::uint64_t>(look.pressed == &node));
        // A label may overflow its box and a mesh effect may move its vertices: either may
        // touch anything its clip lets through.
        bool spills = false;
        for (const NodeParts::Part& part : box.parts->all) {
            const Component* c = part.component;
            d.Add(static_cast<std::uint64_t>(c->enabled()));
            // What a disabled component holds does not matter while it is not drawn; the flag
            // added above records the switch itself.
            if (!c->enabled()) continue;
            switch (part.kind) {
            case PartKind::Image: {
                const auto* image = static_cast<const Image*>(c);
                d.Add(image->sprite);
                d.Add(image->color);
                d.Add(static_cast<std::uint64_t>(image->keepProportions));
                break;
            }
            // The serial stands for the frame's pixels, which are therefore not hashed.
            case PartKind::Video: d.Add(static_cast<const VideoPlayer*>(c)->frameSerial()); break;
            case PartKind::Text: {
                const auto* text = static_cast<const Text*>(c);
                d.Add(text->text());
                d.Add(text->color);
                d.Add(static_cast<std::uint64_t>(text->fontSize) << 8 | static_cast<std::uint64_t>(text->alignment));
                d.Add(static_cast<std::uint64_t>(text->wrap) << 1 | static_cast<std::uint64_t>(text->richText));
                d.Add(text->lineSpacing);
                // The label of the field being edited also shows its composition and caret.
                if (const InputField* field = FieldOf(*text, box); field && field->isFocused()) {
                    d.Add(field->composition);
                    // The blink phase is one bit that flips every half second, so an idle field
                    // changes its digest only when its caret appears or goes. DrawText uses the
                    // same expression, and the two have to agree.
                    d.Add(static_cast<std::uint64_t>(field->caret()) << 1 |
                          static_cast<std::uint64_t>(std::fmod(Time::unscaledTime(), 1.0) < 0.5)); // the caret's blink
                }
                spills = true;
                break;
            }
            case PartKind::Field: // its border
                d.Add(static_cast<std::uint64_t>(static_cast<const InputField*>(c)->isFocused()));
                break;
            case PartKind::Dropdown: {
                const auto* dd = static_cast<const Dropdown*>(c);
                // Without the cast to 32 bits a negative value would spread its sign over the
                // expanded flag in the upper half.
                d.Add(static_cast<std::uint64_t>(dd->isExpanded()) << 32 | static_cast<std::uint32_t>(dd->value()));
                break;
            }
            case PartKind::MeshEffect:
                d.Add(c);
                spills = true;
                break;
            case PartKind::Other: break;
            }
        }
        // A node that spills reaches as far as its clip, or the whole area without one; any other
        // reaches its box, cut by its clip if it has one. Too small a reach would leave old pixels
        // behind when the node changes.
        const Box reach = (spills     ? box.clip.value_or(area)
                           : box.clip ? box.rect.Intersect(*box.clip)
                                      : box.rect)
                              .Intersect(area);
        // A little past the box for the edges of scaled pictures and of fills under a pixel.
        const SDL_Rect padded = PixelsOf(map_, reach, ExtentPad);
        SDL_Rect extent{};
        // A node wholly outside the area gets an empty extent, which SDL_HasIntersection in Paint
        // never matches, so it is not drawn.
        SDL_IntersectRect(&padded, &areaPixels, &extent);
        // Pushed for every box without exception, because Paint looks up the extent of box i at
        // index i.
        state.nodes.push_back({d.value(), extent, Cover(box, look)});
    }
    return state;
}

void SceneRenderer::Clip(const SDL_Rect& clip)
{
    // Saves SDL calls between nodes with the same clip. It holds only while others who change
    // SDL's clip either restore it, as ScaledTextures does, or reset clip_.
    if (clip_ && SDL_RectEquals(&*clip_, &clip)) return;
    clip_ = clip;
    // SDL treats an empty clip rectangle as none, so an empty one clips to one hidden pixel.
    const SDL_Rect r = clip.w > 0 && clip.h > 0 ? clip : SDL_Rect{-1, -1, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

// Draws the components in their stored order, then the focus border and the dropdown's mark over
// them. The tint reaches images only; text and video keep their own colours.
void SceneRenderer::DrawNode(const NodeBox& box, const PointerLook& look)
{
    GameObject& node = *box.node;
    Color tint = Color::White();
    const NodeParts& parts = *box.parts;
    if (Disabled(parts)) tint = theme_.disabledTint;
    else if (look.pressed == &node) tint = theme_.pressedTint;
    for (const NodeParts::Part& part : parts.all) {
        if (!part.component->enabled()) continue;
        if (part.kind == PartKind::Image) DrawImage(*static_cast<Image*>(part.component), box, tint);
        else if (part.kind == PartKind::Video) DrawVideo(*static_cast<VideoPlayer*>(part.component), box);
        else if (part.kind == PartKind::Text) DrawText(*static_cast<Text*>(part.component), box);
    }
    // The border is at least 2 pixels wide, so focus still shows at small scales: at 0.5 the
    // scaled 1.5 becomes 2.
    if (const auto* field = parts.field; field && field->isFocused())
        DrawBorder(renderer_, map_.ToPixels(box.rect), theme_.focusBorder, std::max(2.0f, 3.0f * map_.scale()));
    if (const auto* dd = parts.dropdown; dd && dd->isActiveAndEnabled()) DrawArrow(box, dd->isExpanded());
}

// The dropdown's mark at its right end: pointing down while closed, up while open.
void SceneRenderer::DrawArrow(const NodeBox& box, bool open)
{
    const PixelRect r = map_.ToPixels(box.rect);
    const float size = std::min(r.h * 0.3f, 24.0f * map_.scale() * box.scale.y);
    // The centre lies one and a half sizes from the right edge, which leaves a gap of one size
    // beside the mark.
    const float cx = r.x + r.w - size * 1.5f, cy = r.y + r.h / 2.0f, half = size / 2.0f;
    const SDL_Color c = ToSdl(theme_.text);
    // Pixel y points down, so a positive tip puts the point below the base.
    const float tip = open ? -half : half;
    const SDL_Vertex v[3] = {
        {{cx - half, cy - tip}, c, {0, 0}}, {{cx + half, cy - tip}, c, {0, 0}}, {{cx, cy + tip}, c, {0, 0}}};
    // Geometry without a texture uses the renderer's own blend mode, which an opaque fill may have
    // left at none.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, v, 3, nullptr, 0);
}

TextureCache::Names SceneRenderer::ShownSprites() const
{
    // Goes through the whole layout, not only the part being repainted, and takes the names of
    // theme styles along with those of pictures.
    TextureCache::Names names;
    for (const NodeBox& box : layout_.boxes())
        for (const NodeParts::Part& part : box.parts->all) {
            if (part.kind != PartKind::Image || !part.component->enabled()) continue;
            if (const auto* image = static_cast<const Image*>(part.component); !image->sprite.empty())
                names.insert(image->sprite);
        }
    return names;
}

// Draws a themed box, a plain fill, a picture or, when mesh effects are active, a list of
// triangles. The theme is asked first, so a sprite name it knows never reaches the picture or the
// effects.
void SceneRenderer::DrawImage(Image& image, const NodeBox& box, const Color& tint)
{
    const Color color = Multiply(image.color, tint);
    const PixelRect px = map_.ToPixels(box.rect);
    if (const BoxStyle* style = theme_.StyleOf(image.sprite)) {
        DrawBox(renderer_, px, *style, color, map_.scale() * box.scale.x, &covers_);
        return;
    }
    std::vector<IMeshEffect*> effects;
    for (const NodeParts::Effect& e : box.parts->effects)
        if (e.component->isActiveAndEnabled()) effects.push_back(e.effect);
    // On a surface of our own the picture is held as a surface and blitted there.
    const auto shown = [this] { return ShownSprites(); };
    // Direct blitting handles upright rectangles only, so an image with active effects goes
    // through a texture. Of picture and texture at most one is set.
    const bool blit = output_ && retained_ && effects.empty() && !image.sprite.empty();
    SDL_Surface* picture = blit ? textures_.Picture(image.sprite, shown) : nullptr;
    SDL_Texture* texture = blit || image.sprite.empty() ? nullptr : textures_.Get(image.sprite, shown);
    if (effects.empty()) {
        // Both are null for an empty sprite name or when no picture was obtained; the box is then
        // filled with the colour.
        if (!texture && !picture) {
            FillRect(renderer_, px, color, &covers_);
            return;
        }
        PixelRect dst = px;
        // Only the proportions count here, so they are read from the unscaled picture before a
        // scaled copy is asked for.
        if (image.keepProportions) {
            int tw = picture ? picture->w : 0, th = picture ? picture->h : 0;
            if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
            dst = Fit(px, static_cast<float>(tw), static_cast<float>(th));
        }
        // The software renderer draws at whole pixels, cutting the corner and size short.
        const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
        const SDL_Color c = ToSdl(color);
        if (picture) {
            DrawPicture(renderer_, output_, scaled_.Get(picture, w, h),
                        {static_cast<int>(dst.x), static_cast<int>(dst.y), w, h}, c);
            return;
        }
        // A partial repaint has to give the same pixels as a whole one, which scaling under a clip
        // does not ensure.
        if (retained_) texture = scaled_.Get(texture, w, h);
        // These settings stay on the texture, and several nodes may share it, so they are set
        // before every draw and on whichever texture Get returned.
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        const SDL_FRect f{dst.x, dst.y, dst.w, dst.h};
        SDL_RenderCopyF(renderer_, texture, nullptr, &f);
        return;
    }
    // The element's quad as two triangles in local units around the pivot, for the effects.
    const GameObject& node = *box.node;
    const Vector2 size = node.RectSize();
    const Vector2 pv = node.rect().pivot;
    // For a size of 100 x 40 and a central pivot, l and r are -50 and 50, b and t -20 and 20.
    const float l = -pv.x * size.x, r = (1.0f - pv.x) * size.x, b = -pv.y * size.y, t = (1.0f - pv.y) * size.y;
    const SDL_Color c = ToSdl(color);
    const Color32 c32{c.r, c.g, c.b, c.a};
    // Texture rows run downwards while y points up here, so the bottom corners have v = 1.
    const UIVertex bl{{l, b, 0}, c32, {0, 1}}, tl{{l, t, 0}, c32, {0, 0}}, tr{{r, t, 0}, c32, {1, 0}},
        br{{r, b, 0}, c32, {1, 1}};
    std::vector<UIVertex> mesh{bl, tl, tr, tr, br, bl};
    // Each effect works on the result of the one before. They may change the number of vertices,
    // but every three in a row have to form a triangle, since no index list is passed below.
    for (IMeshEffect* e : effects) e->ModifyMesh(mesh);
    // An empty box at the pivot serves to convert a single point to pixels.
    const PixelRect pivotPx = map_.ToPixels({box.pivot.x, box.pivot.y, 0.0f, 0.0f});
    const float ux = map_.scale() * box.scale.x, uy = map_.scale() * box.scale.y;
    std::vector<SDL_Vertex> out;
    out.reserve(mesh.size());
    // Local units become pixels around the pivot; y is subtracted because it points down on the
    // screen.
    for (const UIVertex& v : mesh)
        out.push_back({{pivotPx.x + v.position.x * ux, pivotPx.y - v.position.y * uy},
                       {v.color.r, v.color.g, v.color.b, v.color.a},
                       {v.uv.x, v.uv.y}});
    // The vertices already carry the colour, so a tint left on the texture by an earlier draw
    // would be multiplied in as well.
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_RenderGeometry(renderer_, texture, out.data(), static_cast<int>(out.size()), nullptr, 0);
}

void SceneRenderer::DrawVideo(VideoPlayer& video, const NodeBox& box)
{
    const Texture2D* frame = video.frame();
    if (!frame || frame->width() == 0 || frame->height() == 0) return;
    auto& slot = videos_[&video];
    // An expired token means the player that owned the slot is gone and another now has its
    // address. A new frame size also needs a new texture, since an SDL texture cannot be resized.
    if (!slot || slot->alive.expired() || slot->w != frame->width() || slot->h != frame->height()) {
        slot = std::make_unique<VideoTexture>();
        slot->alive = video.AliveToken();
        slot->w = frame->width();
        slot->h = frame->height();
        slot->texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, slot->w, slot->h);
    }
    // A slot without a texture is kept, so a failed creation is not repeated until the player or
    // the frame size changes.
    if (!slot->texture) return;
    // The upload is skipped when the same frame is drawn again, for instance in several damaged
    // rectangles.
    if (slot->serial != video.frameSerial()) {
        slot->serial = video.frameSerial();
        // The last argument is the length of a row in bytes. The texture has four bytes a pixel,
        // so the frame is expected to have four channels.
        SDL_UpdateTexture(slot->texture, nullptr, frame->data().data(), frame->width() * frame->channels());
    }
    const PixelRect dst = Fit(map_.ToPixels(box.rect), static_cast<float>(slot->w), static_cast<float>(slot->h));
    const SDL_FRect f{dst.x, dst.y, dst.w, dst.h};
    SDL_RenderCopyF(renderer_, slot->texture, nullptr, &f);
}

// Gives the drawer one of three states: null for a plain label, an empty EditState for the label
// of an unfocused field, and one with composition and caret for the focused field.
void SceneRenderer::DrawText(Text& text, const NodeBox& box)
{
    EditState edit;
    const EditState* editing = nullptr;
    if (const InputField* field = FieldOf(text, box)) {
        if (field->isFocused()) {
            edit.composition = field->composition;
            edit.caretAt = field->caret();
            // The caret blinks twice a second on the real clock.
            edit.caret = std::fmod(Time::unscaledTime(), 1.0) < 0.5;
        }
        editing = &edit;
    }
    texts_.Draw(renderer_, glyphs_, text, box, map_, editing, theme_.caret);
}

// Only the x of the point is used. While a composition is open the caret stays where it is.
void SceneRenderer::PlaceCaret(InputField& field, Vector2 design) const
{
    if (!field.textComponent || !field.composition.empty()) return;
    const float px = map_.ToPixels({design.x, design.y, 0.0f, 0.0f}).x;
    field.SetCaret(texts_.CharactersBefore(*field.textComponent, px));
}

void SceneRenderer::DrawOptions(const OptionList& list)
{
    const float k = map_.scale();
    // No covers are passed, so the list is drawn whole: it lies over all nodes and is not among
    // them.
    DrawBox(renderer_, map_.ToPixels(list.frame), theme_.Style("dropdownList"), Color::White(), k);
    const auto& options = list.dropdown->options();
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        // Rows count from the first shown option: with first at 4, row 2 shows option 6.
        const auto index = static_cast<std::size_t>(list.first) + i;
        // The rows were placed during layout, so the index is checked against the options as they
        // are now.
        if (index >= options.size()) break;
        const PixelRect item = map_.ToPixels(list.items[i]);
        // The selected option gets its own background, drawn before its text and over the list's
        // frame. A value of -1 matches no row.
        if (static_cast<std::int32_t>(index) == list.dropdown->value())
            DrawBox(renderer_, item, theme_.Style("dropdownSelected"), Color::White(), k);
        // The text keeps 16 scaled units free on both sides, hence 32 off the width. The font size
        // is rounded to whole pixels and kept at 1 or more, however small the scale.
        texts_.DrawLine(renderer_, glyphs_, options[index], {item.x + 16.0f * k, item.y, item.w - 32.0f * k, item.h},
                        std::max(1, Velmora::Base::ToInt32(std::round(static_cast<float>(theme_.fontOption) * k))),
                        theme_.dropdownText);
    }
}

} // namespace Engine::Sdl
