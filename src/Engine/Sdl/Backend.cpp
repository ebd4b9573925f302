#include "Engine/Sdl/Backend.h"

#include <stdexcept>

#include <SDL.h>
#include <SDL_ttf.h>

#include "Engine/Audio.h"
#include "Engine/ImageEncoder.h"
#include "Engine/Log.h"
#include "Engine/MemorySprite.h"
#include "Engine/Screen.h"
#include "Engine/ScreenCapture.h"
#include "Engine/Sdl/FontSource.h"
#include "Engine/Sdl/ImageCodec.h"
#include "Engine/Sdl/ImageLibrary.h"
#include "Engine/Sdl/MixerAudio.h"
#include "Engine/Sdl/Offscreen.h"
#include "Engine/Sdl/TextDrawer.h"
#include "Engine/Sdl/VideoDecoder.h"
#include "Engine/Text.h"
#include "Engine/VideoPlayer.h"

namespace Engine::Sdl {
namespace {

// Not destroyed at exit: the engine's registries it uninstalls from may already be gone by
// then. Stop tears it down while everything is alive.
std::unique_ptr<Backend>& Instance()
{
    static auto* backend = new std::unique_ptr<Backend>();
    return *backend;
}

// Captures draw the scenes afresh at the screen's size, so a capture shows the current frame
// whether or not a window has presented it yet.
class RenderedScreen : public IScreenReader {
public:
    std::optional<Texture2D> ReadPixels() override
    {
        try {
            Offscreen target(Screen::width(), Screen::height());
            target.Render();
            Texture2D rgba = target.Pixels();
            Texture2D rgb(rgba.width(), rgba.height(), TextureFormat::RGB24);
            for (int y = 0; y < rgba.height(); ++y)
                for (int x = 0; x < rgba.width(); ++x) rgb.SetPixel(x, y, rgba.GetPixel(x, y));
            return rgb;
        } catch (const std::exception& e) {
            Log(LogLevel::Error, std::string("screen capture: ") + e.what());
            return std::nullopt;
        }
    }
};

} // namespace

Backend& Backend::Start(const Options& options)
{
    if (!Instance()) Instance().reset(new Backend(options));
    return *Instance();
}

void Backend::Stop() { Instance().reset(); }

Backend* Backend::Current() { return Instance().get(); }

Backend::Backend(const Options& options)
{
    OpenImageLibrary();
    // Signals are the program's (Engine::Quit::CatchSignals); SDL would turn SIGTERM into a window
    // close, which may wait for the player's answer.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("SDL video cannot start: ") + SDL_GetError());
    if (TTF_Init() != 0) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error(std::string("SDL_ttf cannot start: ") + TTF_GetError());
    }
    fonts_ = std::make_shared<FontCache>(ChooseFont().value_or(std::string()));
    theme_ = Theme::Load();
    Text::SetMeasurer(std::make_shared<FontMeasurer>(fonts_, theme_.fontNormal));
    ImageEncoder::Install(std::make_shared<SdlImageEncoder>());
    MemorySprite::InstallDecoder(std::make_shared<SdlImageDecoder>());
    ScreenCapture::Install(std::make_shared<RenderedScreen>());
    VideoPlayer::InstallDecoder(OpenVideo);
    if (options.audio) {
        if (auto device = MixerDevice::Open()) {
            Audio::Install(device);
            audio_ = true;
        }
    }
}

Backend::~Backend()
{
    if (audio_) Audio::Install(nullptr);
    VideoPlayer::InstallDecoder({});
    ScreenCapture::Install(nullptr);
    MemorySprite::InstallDecoder(nullptr);
    ImageEncoder::Install(nullptr);
    Text::SetMeasurer(nullptr);
    fonts_.reset();
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

} // namespace Engine::Sdl
