#pragma once
// Draws the scenes into an SDL renderer: the letterboxed design area, then every active node in
// order (images with their tint, alpha, theme style and mesh effects, video frames, labels,
// the focused input's caret and composition), clipped inside scroll views, then the option list
// of an open dropdown over everything. Keeps the layout it drew for the input layer.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "Engine/Sdl/FrameDamage.h"
#include "Engine/Sdl/GlyphCache.h"
#include "Engine/Sdl/OpaqueCovers.h"
#include "Engine/Sdl/ScaledTextures.h"
#include "Engine/Sdl/SceneLayout.h"
#include "Engine/Sdl/ScreenMap.h"
#include "Engine/Sdl/TextDrawer.h"
#include "Engine/Sdl/TextureCache.h"
#include "Engine/Sdl/Theme.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace Engine {
class Image;
class InputField;
class Text;
class VideoPlayer;
} // namespace Engine

namespace Engine::Sdl {

// What the input layer shows: the pressed control and the scroll of an open option list.
struct PointerLook {
    const GameObject* pressed = nullptr;
    int optionFirst = 0;
};

class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, std::shared_ptr<FontCache> fonts, const Theme& theme);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws one frame onto an output of w x h pixels (not presented). On an output that keeps
    // its pixels, only the part that differs from the last frame drawn on it is painted.
    void Render(int w, int h, const PointerLook& look = {});
    // Draws the frame the last Changed() laid out, without laying it out again (a frame loop
    // calls it right after Changed, with nothing run in between).
    void RenderLaidOut();
    // Whether the output keeps its pixels from one frame to the next (a software surface does;
    // an accelerated back buffer is undefined after a present). Off: every frame is whole.
    void SetRetained(bool retained) { retained_ = retained; }
    // The surface the renderer draws on, when it is a software one on a surface we may write to
    // (null: none). On a retained output, pictures are then drawn straight onto it. A window's
    // surface is replaced when the window is resized: set it again then.
    void SetOutput(SDL_Surface* output) { output_ = output; }
    // The next frame is drawn whole (the window lost what it showed).
    void Invalidate() { painted_.reset(); }
    // The output rectangles the last frame painted.
    const std::vector<SDL_Rect>& painted() const { return paintedRects_; }
    // Lays the scenes out and answers whether a frame drawn now would differ from the last one
    // asked about: any node shown, moved, scaled or clipped, an image, label, video frame, input
    // composition or caret, a pressed or disabled control, an option list, the output's size.
    bool Changed(int w, int h, const PointerLook& look = {});

    const SceneLayout& layout() const { return layout_; }
    const ScreenMap& map() const { return map_; }
    const Theme& theme() const { return theme_; }
    // Puts a focused field's caret where the player clicked on its text (design units).
    void PlaceCaret(InputField& field, Vector2 design) const;
    // Pixels per design unit for an output of w x h: the root scaler's, else the fitting one.
    static float ScaleFor(int w, int h);

private:
    struct VideoTexture;

    void DrawNode(const NodeBox& box, const PointerLook& look);
    void DrawImage(Image& image, const NodeBox& box, const Color& tint);
    // The sprites of the images laid out in this frame.
    TextureCache::Names ShownSprites() const;
    void DrawVideo(VideoPlayer& video, const NodeBox& box);
    void DrawText(Text& text, const NodeBox& box);
    void DrawOptions(const OptionList& list);
    void DrawArrow(const NodeBox& box, bool open);
    // Paints everything that shows inside one rectangle of the output.
    void Paint(const SDL_Rect& damage);
    void Clip(const SDL_Rect& clip);
    // The pixels a box paints over with an opaque fill (what lies below is hidden there).
    SDL_Rect Cover(const NodeBox& box, const PointerLook& look) const;
    // The index of the topmost box whose opaque fill covers all of damage (what lies below it
    // is not drawn), or 0.
    std::size_t FirstVisible(const SDL_Rect& damage) const;
    void FillBars(int w, int h);
    // Lays the scenes out on an output of w x h and takes what a frame drawn now shows.
    void LayOut(int w, int h, const PointerLook& look);
    FrameState State() const;

    SDL_Renderer* renderer_;
    std::shared_ptr<FontCache> fonts_;
    Theme theme_;
    GlyphCache glyphs_;
    TextureCache textures_;
    ScaledTextures scaled_;
    TextDrawer texts_;
    // What hides the fills of the node being drawn.
    OpaqueCovers covers_;
    SceneLayout layout_;
    ScreenMap map_;
    std::optional<SDL_Rect> clip_;
    std::unordered_map<const VideoPlayer*, std::unique_ptr<VideoTexture>> videos_;
    std::int64_t frames_ = 0;
    std::uint64_t signature_ = 0;
    bool retained_ = false;
    SDL_Surface* output_ = nullptr;
    // The output and look last laid out, what they show, and what a retained output shows.
    int width_ = 0, height_ = 0;
    PointerLook look_;
    FrameState laid_;
    std::optional<FrameState> painted_;
    std::vector<SDL_Rect> paintedRects_;
};

} // namespace Engine::Sdl
