#pragma once
// Drawing the scenes into memory: SDL's software renderer on a surface, for tests, screenshots
// and the screen capture. Needs the backend started.
#include <memory>
#include <string>

#include "Engine/Sdl/SceneRenderer.h"
#include "Engine/Texture2D.h"

struct SDL_Surface;

namespace Engine::Sdl {

class Offscreen {
public:
    Offscreen(int width, int height);
    ~Offscreen();
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    void Render(const PointerLook& look = {});
    // The last rendered frame, RGBA.
    Texture2D Pixels() const;
    // Writes the last rendered frame as PNG; false (logged) when it cannot.
    bool SavePng(const std::string& path) const;

    SceneRenderer& scene() { return *scene_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_;
    int height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneRenderer> scene_;
};

} // namespace Engine::Sdl
