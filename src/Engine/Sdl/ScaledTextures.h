#pragma once
// Pictures scaled once to the pixel size they are drawn at, so that they are then copied pixel
// for pixel. Needed where frames are painted in parts: a scaled copy clipped to a part picks
// its source pixels a little differently from the same copy drawn whole.
#include <map>
#include <tuple>

struct SDL_Renderer;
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
    // Lets go of the copies not asked for since the last call.
    void Prune();
    // Lets go of the copies of a source about to be destroyed (its address may be reused).
    void Forget(SDL_Texture* source);

private:
    struct Copy {
        SDL_Texture* texture = nullptr;
        bool used = true;
    };
    SDL_Renderer* renderer_;
    std::map<std::tuple<SDL_Texture*, int, int>, Copy> copies_;
};

} // namespace Engine::Sdl
