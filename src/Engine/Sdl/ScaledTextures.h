#pragma once
// Pictures scaled once to the pixel size they are drawn at, so that they are then copied pixel
// for pixel. Needed where frames are painted in parts: a scaled copy clipped to a part picks
// its source pixels a little differently from the same copy drawn whole. A picture held as a
// surface (drawn straight onto a software renderer's surface) is scaled to a surface.
#include <map>
#include <tuple>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace Engine::Sdl {

class ScaledTextures {
public:
    explicit ScaledTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~ScaledTextures();
    ScaledTextures(const ScaledTextures&) = delete;
    ScaledTextures& operator=(const ScaledTextures&) = delete;

    // source at w x h pixels (blended when drawn); source itself when it has that size or no
    // copy can be made.
    SDL_Texture* Get(SDL_Texture* source, int w, int h);
    // The same for a picture held as a surface: the pixels SDL's scaled copy of it gives.
    SDL_Surface* Get(SDL_Surface* source, int w, int h);
    // Lets go of the copies not asked for since the last call.
    void Prune();
    // Lets go of the copies of a source about to be destroyed (its address may be reused).
    void Forget(const void* source);

private:
    // One of the two, as the source is.
    struct Copy {
        SDL_Texture* texture = nullptr;
        SDL_Surface* surface = nullptr;
        bool used = true;
    };
    static void Free(const Copy& copy);

    SDL_Renderer* renderer_;
    std::map<std::tuple<const void*, int, int>, Copy> copies_;
};

} // namespace Engine::Sdl
