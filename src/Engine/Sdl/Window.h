#pragma once
// The game's desktop window: portrait, opening at a size that fits the desktop, resizable and
// high-DPI aware, the design area scaled and letterboxed into it. The loop reads input, steps
// the engine one frame, draws and presents, at the engine's target frame rate, sleeping in
// SDL_WaitEventTimeout between frames so an idle game does not spin.
#include <functional>
#include <string>

#include "Engine/Vector.h"

namespace Engine::Sdl {

class Window;

// What the window sent to the desktop so far: the presents and the pixels they carried.
struct PresentCount {
    long long presents = 0;
    long long pixels = 0;
};

struct WindowOptions {
    std::string title = "韦尔莫拉中学";
    // 0: chosen to fit the desktop (at most 540 x 960, shaped like the design).
    int width = 0;
    int height = 0;
    // Draw through the GPU driver instead of SDL's software renderer. Software is the default:
    // a frame of the busiest screen takes about 3 ms at the opening size, and it keeps the
    // program small (a GL driver adds some 100 MB). The setting "Renderer" = "accelerated"
    // turns it on as well.
    bool accelerated = false;
    // Called after each frame with the number of frames run; scripted runs (self-tests) push
    // input through the window here.
    std::function<void(Window&, int frame)> afterFrame;
    // Stops after this many frames; 0 runs until the player closes the window or the game quits.
    int maxFrames = 0;
};

class Window {
public:
    // Pushes a real press and release at a point of the design area through SDL's event queue.
    void ClickAt(Vector2 design);
    // Clicks the centre of the node at this path ("Canvas/Panel/Button"); false when it is not
    // drawn this frame.
    bool ClickNode(const std::string& path);
    void Close();
    // Asks the desktop for a new window size in points (it arrives as a resize event).
    void Resize(int width, int height);
    // Whether a point of the design area is drawn inside the window this frame.
    bool OnScreen(Vector2 design) const;
    int pixelWidth() const;
    int pixelHeight() const;
    // What the window sent to the desktop since it opened.
    PresentCount presents() const;

    struct State;
    explicit Window(State& state) : s_(state) {}

private:
    State& s_;
};

// Opens the window and runs the loop; Application::Init has loaded the first scene. Starts the
// backend when it is not running (Backend::Stop after the return shuts it down). Answers 0 when
// the loop ended normally, 1 when the window could not be opened (logged).
int RunWindow(const WindowOptions& options = {});

} // namespace Engine::Sdl
