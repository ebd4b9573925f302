#include "Engine/Sdl/Window.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include <SDL.h>

#include "Engine/Application.h"
#include "Engine/GameObject.h"
#include "Engine/InputField.h"
#include "Engine/Log.h"
#include "Engine/Quit.h"
#include "Engine/SafeMath.h"
#include "Engine/Screen.h"
#include "Engine/Sdl/Backend.h"
#include "Engine/Sdl/InputRouter.h"
#include "Engine/Sdl/SceneRenderer.h"
#include "Engine/Settings.h"
#include "Engine/TestDriver.h"

namespace Engine::Sdl {

struct Window::State {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SceneRenderer> scene;
    InputRouter input;
    bool open = true;
    bool textInput = false;
    // A window event (shown, exposed, resized) asks for a frame even when the scenes are as
    // they were.
    bool redraw = true;
    // The renderer draws on the window's own surface (software), which keeps its pixels.
    bool retained = false;
    int pixelsW = 0, pixelsH = 0;
    PresentCount sent;

    ~State()
    {
        scene.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }

    // Window points to design units (the drawable may have more pixels than points).
    Vector2 ToDesign(int x, int y) const
    {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        const float sx = static_cast<float>(pixelsW) / static_cast<float>(std::max(ww, 1));
        const float sy = static_cast<float>(pixelsH) / static_cast<float>(std::max(wh, 1));
        return scene->map().ToDesign(static_cast<float>(x) * sx, static_cast<float>(y) * sy);
    }
    SDL_Point ToPoints(Vector2 design) const
    {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        const PixelRect p = scene->map().ToPixels({design.x, design.y, 0.0f, 0.0f});
        return {Velmora::Base::ToInt32(p.x * static_cast<float>(ww) / static_cast<float>(std::max(pixelsW, 1))),
                Velmora::Base::ToInt32(p.y * static_cast<float>(wh) / static_cast<float>(std::max(pixelsH, 1)))};
    }
    // Sends the frame just drawn to the desktop. The software renderer's window keeps its
    // pixels, so only the rectangles the frame painted are sent; nothing when it painted none.
    void Present()
    {
        if (!retained) {
            SDL_RenderPresent(renderer);
            ++sent.presents;
            sent.pixels += static_cast<long long>(pixelsW) * pixelsH;
            return;
        }
        const std::vector<SDL_Rect>& rects = scene->painted();
        if (rects.empty()) return;
        SDL_RenderFlush(renderer);
        SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size()));
        ++sent.presents;
        for (const SDL_Rect& r : rects) sent.pixels += static_cast<long long>(r.w) * r.h;
    }
    void UpdateSize()
    {
        SDL_GetRendererOutputSize(renderer, &pixelsW, &pixelsH);
        Screen::SetSize(pixelsW, pixelsH);
        // The software renderer draws on the window's surface, which a resize replaces.
        if (retained) scene->SetOutput(SDL_GetWindowSurface(window));
    }
};

namespace {

constexpr const char* RendererSetting = "Renderer";

PointerButton ButtonOf(Uint8 b)
{
    return b == SDL_BUTTON_RIGHT    ? PointerButton::Right
           : b == SDL_BUTTON_MIDDLE ? PointerButton::Middle
                                    : PointerButton::Left;
}

std::optional<InputField::CaretMove> CaretMoveOf(SDL_Keycode key)
{
    switch (key) {
    case SDLK_LEFT: return InputField::CaretMove::Left;
    case SDLK_RIGHT: return InputField::CaretMove::Right;
    case SDLK_HOME: return InputField::CaretMove::Home;
    case SDLK_END: return InputField::CaretMove::End;
    default: return std::nullopt;
    }
}

void PushMouse(Uint32 type, SDL_Point at, Uint32 windowId)
{
    SDL_Event e{};
    e.type = type;
    e.button.windowID = windowId;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = at.x;
    e.button.y = at.y;
    SDL_PushEvent(&e);
}

void Handle(Window::State& s, const SDL_Event& e)
{
    const SceneLayout& layout = s.scene->layout();
    switch (e.type) {
    case SDL_QUIT: Quit::Close(Quit::CloseKind::Window); break;
    case SDL_WINDOWEVENT:
        s.redraw = true;
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) s.UpdateSize();
        break;
    case SDL_MOUSEBUTTONDOWN:
        s.input.PointerDown(s.ToDesign(e.button.x, e.button.y), ButtonOf(e.button.button), layout);
        break;
    case SDL_MOUSEBUTTONUP: {
        const Vector2 at = s.ToDesign(e.button.x, e.button.y);
        InputField* before = s.input.focused();
        s.input.PointerUp(at, ButtonOf(e.button.button), layout);
        // A click on the field being edited moves its caret; the first click focuses at the end.
        if (InputField* field = s.input.focused(); field && field == before) s.scene->PlaceCaret(*field, at);
        break;
    }
    case SDL_MOUSEMOTION: s.input.PointerMove(s.ToDesign(e.motion.x, e.motion.y), layout); break;
    case SDL_MOUSEWHEEL: {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        const float notches = e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
        s.input.Wheel(s.ToDesign(x, y), notches, layout);
        break;
    }
    case SDL_TEXTINPUT: s.input.TextInput(e.text.text); break;
    case SDL_TEXTEDITING: s.input.Composition(e.edit.text); break;
    case SDL_TEXTEDITING_EXT:
        // Long compositions arrive on the heap (the fixed event holds 32 bytes).
        s.input.Composition(e.editExt.text ? e.editExt.text : "");
        SDL_free(e.editExt.text);
        break;
    case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_BACKSPACE) s.input.Backspace();
        else if (e.key.keysym.sym == SDLK_DELETE) s.input.Delete();
        else if (const auto move = CaretMoveOf(e.key.keysym.sym)) s.input.MoveCaret(*move);
        else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) s.input.Submit();
        else if (e.key.keysym.sym == SDLK_v && (e.key.keysym.mod & KMOD_CTRL)) {
            if (char* clip = SDL_GetClipboardText()) {
                s.input.Paste(clip);
                SDL_free(clip);
            }
        }
        break;
    default: break;
    }
    // Touch arrives as mouse events too (SDL's default), so drags on a touch screen scroll.
}

// Keeps the desktop's text input (and its input method) on only while a field is edited, with
// the candidate window placed at the field.
void SyncTextInput(Window::State& s)
{
    InputField* field = s.input.focused();
    if (field && !s.textInput) {
        SDL_StartTextInput();
        s.textInput = true;
    } else if (!field && s.textInput) {
        SDL_StopTextInput();
        s.textInput = false;
    }
    if (!field) return;
    if (const NodeBox* box = s.scene->layout().Find(field->gameObject())) {
        const SDL_Point tl = s.ToPoints({box->rect.x, box->rect.y + box->rect.h});
        const SDL_Point br = s.ToPoints({box->rect.x + box->rect.w, box->rect.y});
        SDL_Rect r{tl.x, tl.y, br.x - tl.x, br.y - tl.y};
        SDL_SetTextInputRect(&r);
    }
}

SDL_Point InitialSize(const WindowOptions& o)
{
    if (o.width > 0 && o.height > 0) return {o.width, o.height};
    const Vector2 design = GameObject::RootSize();
    int h = 960;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
        // Room for the title bar and frame, on a screen of either shape.
        h = std::min(h, usable.h - 60);
        if (usable.w > 0)
            h = std::min(h, Velmora::Base::ToInt32(static_cast<float>(usable.w - 40) * design.y / design.x));
    }
    h = std::max(h, 320);
    return {Velmora::Base::ToInt32(static_cast<float>(h) * design.x / design.y), h};
}

} // namespace

void Window::ClickAt(Vector2 design)
{
    const SDL_Point at = s_.ToPoints(design);
    const Uint32 id = SDL_GetWindowID(s_.window);
    PushMouse(SDL_MOUSEBUTTONDOWN, at, id);
    PushMouse(SDL_MOUSEBUTTONUP, at, id);
}

bool Window::ClickNode(const std::string& path)
{
    GameObject* node = TestDriver().Find(path);
    const NodeBox* box = node ? s_.scene->layout().Find(node) : nullptr;
    if (!box) return false;
    ClickAt({box->rect.x + box->rect.w / 2.0f, box->rect.y + box->rect.h / 2.0f});
    return true;
}

void Window::Close() { s_.open = false; }

void Window::Resize(int width, int height) { SDL_SetWindowSize(s_.window, width, height); }

bool Window::OnScreen(Vector2 design) const
{
    const PixelRect p = s_.scene->map().ToPixels({design.x, design.y, 0.0f, 0.0f});
    constexpr float edge = 0.5f; // the far edges of the design land on the last pixel's far side
    return p.x >= -edge && p.y >= -edge && p.x <= static_cast<float>(s_.pixelsW) + edge &&
           p.y <= static_cast<float>(s_.pixelsH) + edge;
}
int Window::pixelWidth() const { return s_.pixelsW; }
int Window::pixelHeight() const { return s_.pixelsH; }
PresentCount Window::presents() const { return s_.sent; }

int RunWindow(const WindowOptions& options)
{
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    // The software renderer then writes straight to the window instead of through a GL texture.
    if (!options.accelerated) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Backend* backend = nullptr;
    try {
        backend = &Backend::Start();
    } catch (const std::exception& e) {
        Log(LogLevel::Error, e.what());
        return 1;
    }
    Window::State s;
    const SDL_Point size = InitialSize(options);
    s.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!s.window) {
        Log(LogLevel::Error, std::string("cannot open the window: ") + SDL_GetError());
        return 1;
    }
    if (options.accelerated || Settings::GetString(RendererSetting) == "accelerated")
        s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_ACCELERATED);
    if (!s.renderer) s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
    if (!s.renderer) {
        Log(LogLevel::Error, std::string("cannot draw in the window: ") + SDL_GetError());
        return 1;
    }
    SDL_StopTextInput();
    s.scene = std::make_unique<SceneRenderer>(s.renderer, backend->fonts(), backend->theme());
    // A software renderer draws on the window's surface, which keeps its pixels between frames.
    SDL_RendererInfo info{};
    s.retained = SDL_GetRendererInfo(s.renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    s.scene->SetRetained(s.retained);
    s.UpdateSize();
    s.scene->Render(s.pixelsW, s.pixelsH, s.input.look());

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    auto next = last;
    int frames = 0;
    Window control(s);
    while (s.open && !Quit::Requested() && (options.maxFrames <= 0 || frames < options.maxFrames)) {
        const auto frame = std::chrono::microseconds(1000000 / std::max(1, Application::targetFrameRate()));
        const auto now = Clock::now();
        SDL_Event e;
        if (now < next) {
            const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count();
            if (SDL_WaitEventTimeout(&e, static_cast<int>(std::max<long long>(1, wait)))) Handle(s, e);
        }
        while (SDL_PollEvent(&e)) Handle(s, e);
        if (Clock::now() < next) continue;
        const auto start = Clock::now();
        // A long stall (a dragged window, a debugger) is not replayed as one huge frame.
        const float dt = std::min(std::chrono::duration<float>(start - last).count(), 0.25f);
        last = start;
        next = std::max(next + frame, start);
        // A new scene starts on the next frame: run that one at once, and draw the scene only
        // once its components have started.
        const bool loaded = Application::Step(dt);
        if (loaded) {
            next = Clock::now();
            s.redraw = true;
        }
        const Uint32 flags = SDL_GetWindowFlags(s.window);
        // Only a frame that differs from the one on screen is drawn and presented.
        const bool changed = s.scene->Changed(s.pixelsW, s.pixelsH, s.input.look());
        if (!loaded && (changed || s.redraw) && !(flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN))) {
            if (s.redraw) s.scene->Invalidate();
            s.scene->RenderLaidOut();
            s.Present();
            s.redraw = false;
        }
        SyncTextInput(s);
        ++frames;
        if (options.afterFrame) options.afterFrame(control, frames);
    }
    if (s.textInput) SDL_StopTextInput();
    return 0;
}

} // namespace Engine::Sdl
