/*
 * Ties a memory surface, a software renderer drawing on it and a SceneRenderer into one object.
 * Render fills the surface, and Pixels and SavePng read it back, so they show the last frame
 * rendered.
 */
#include "Engine/Sdl/Offscreen.h"

#include <stdexcept>

#include <SDL.h>

#include "Engine/Log.h"
#include "Engine/Sdl/Backend.h"
#include "Engine/Sdl/ImageCodec.h"
#include "Engine/Sdl/ImageLibrary.h"

namespace Engine::Sdl {

// Sizes below 1 are raised to 1, so a width of 0 or -5 gives a surface one pixel wide. The fonts
// and theme come from the running backend, hence the throw without one.
Offscreen::Offscreen(int width, int height) : width_(std::max(width, 1)), height_(std::max(height, 1))
{
    Backend* backend = Backend::Current();
    if (!backend) throw std::runtime_error("the presentation backend is not started");
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) throw std::runtime_error(std::string("offscreen surface: ") + SDL_GetError());
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        SDL_FreeSurface(surface_);
        throw std::runtime_error(std::string("software renderer: ") + SDL_GetError());
    }
    scene_ = std::make_unique<SceneRenderer>(renderer_, backend->fonts(), backend->theme());
    scene_->SetOutput(surface_);
}

Offscreen::~Offscreen()
{
    // Taken down in reverse order of creation: the scene uses the renderer, which draws on the
    // surface.
    scene_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

void Offscreen::Render(const PointerLook& look)
{
    scene_->Render(width_, height_, look);
    // Presenting flushes the drawing commands SDL may have queued, so the surface holds the whole
    // frame.
    SDL_RenderPresent(renderer_);
}

Texture2D Offscreen::Pixels() const { return FromSurface(surface_); }

bool Offscreen::SavePng(const std::string& path) const
{
    const ImageApi* img = ImageLibrary();
    if (!img) return false;
    if (img->SavePNG(surface_, path.c_str()) == 0) return true;
    Log(LogLevel::Error, "cannot write '" + path + "': " + SDL_GetError());
    return false;
}

} // namespace Engine::Sdl
