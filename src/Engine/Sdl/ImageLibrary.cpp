/*
 * Loads SDL_image at run time on a worker thread and shares one table of its functions.
 * OpenImageLibrary starts the load once; ImageLibrary starts it if need be, then blocks until the
 * outcome is known.
 */
#include "Engine/Sdl/ImageLibrary.h"

#include <future>
#include <mutex>
#include <optional>

#include "Engine/Log.h"
#include "Engine/SharedLibrary.h"

namespace Engine::Sdl {
namespace {

static_assert(SDL_IMAGE_MAJOR_VERSION == 2);
constexpr const char* kImageSoname = "libSDL2_image-2.0.so.0";

std::optional<ImageApi> Load()
{
    SharedLibrary library(kImageSoname);
    ImageApi api;
#define VELMORA_IMG_BIND(name) library.Bind(api.name, "IMG_" #name);
    VELMORA_IMG_FUNCTIONS(VELMORA_IMG_BIND)
#undef VELMORA_IMG_BIND
    if (!library.Error().empty()) {
        Log(LogLevel::Error, "no pictures: " + library.Error());
        return std::nullopt;
    }
    api.Init(IMG_INIT_PNG | IMG_INIT_JPG);
    return api;
}

struct State {
    std::once_flag started;
    std::shared_future<std::optional<ImageApi>> loaded;
};

State& S()
{
    static State state;
    return state;
}

} // namespace

void OpenImageLibrary()
{
    // A concurrent caller waits here until the future is assigned, so ImageLibrary never reads an
    // empty one.
    std::call_once(S().started, [] { S().loaded = std::async(std::launch::async, Load).share(); });
}

const ImageApi* ImageLibrary()
{
    OpenImageLibrary();
    // The shared future keeps the result, failure included, so later calls return the same pointer
    // without loading again.
    const std::optional<ImageApi>& api = S().loaded.get();
    return api ? &*api : nullptr;
}

} // namespace Engine::Sdl
