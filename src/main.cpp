// The game: the "load" scene first (intro, platform start-up), which moves on to "main".
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "Code/Tool/SecretTool.h"
#include "Engine/Application.h"
#include "Engine/Files.h"
#include "Engine/Log.h"
#include "Engine/Quit.h"
#include "Engine/SaveWorker.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Engine/ScenePrefetch.h"
#include "Engine/Sdl/Backend.h"
#include "Engine/Sdl/Window.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/GameComponents.h"

namespace {

// For the start-up benchmark: with VELMORA_MARK_MAIN_FRAME set, the game prints the moment the
// main scene's first own frame was presented (steady clock ticks) and closes the window.
Engine::Sdl::WindowOptions Options()
{
    Engine::Sdl::WindowOptions options;
    if (!std::getenv("VELMORA_MARK_MAIN_FRAME")) return options;
    options.afterFrame = [main_frames = 0](Engine::Sdl::Window& window, int) mutable {
        // The scene arrives at the end of a frame; its first own frame is the next one.
        if (Engine::SceneManager::ActiveScene().name() != "main" || ++main_frames < 2) return;
        std::printf("%lld\n", static_cast<long long>(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::fflush(stdout);
        window.Close();
    };
    return options;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("velmora %s\n", VELMORA_VERSION);
        return 0;
    }
    // Large blocks (pictures, video frames) come from the system and go back to it when freed.
    // glibc's threshold otherwise rises to the size of the largest block freed, after which
    // the stage's 7 MB pictures were carved from the heap, which could not shrink again.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    try {
        // A desktop logging out (SIGTERM, SIGHUP) or Ctrl-C ends the game as closing its window
        // does, saved as the settings say, only without a question.
        Engine::Quit::CatchSignals();
        // The main scene's descriptions and the configuration tables are read, and the cipher
        // library set up, on workers while the window opens and the loading scene runs.
        Engine::ScenePrefetch::Start("main");
        Velmora::Conf::ConfManager::Preload();
        SecretTool::Prepare();
        RegisterGameComponents();
        Engine::Files::RemoveStaleTemporaries();
        // The backend comes first so that the first layout measures text with the real font.
        Engine::Sdl::Backend::Start();
        Engine::Application::Init("load");
        const int result = Engine::Sdl::RunWindow(Options());
        // The window is gone: once the last save is on disk the process ends at once. Tearing
        // down the scenes, the sound device and the settings store (whose close folds its
        // write-ahead log back in, with a sync) took well over a second, and every committed
        // change is durable already.
        Engine::SaveWorker::Wait();
        std::fflush(nullptr);
        std::_Exit(result);
    } catch (const std::exception& e) {
        Engine::Log(Engine::LogLevel::Error, std::string("the game could not start: ") + e.what());
        return 1;
    }
}
