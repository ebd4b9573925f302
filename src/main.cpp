// The game: the "load" scene first (intro, platform start-up), which moves on to "main".
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "Engine/Application.h"
#include "Engine/Files.h"
#include "Engine/Log.h"
#include "Engine/SaveWorker.h"
#include "Engine/Sdl/Backend.h"
#include "Engine/Sdl/Window.h"
#include "Scripts/GameComponents.h"

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("velmora %s\n", VELMORA_VERSION);
        return 0;
    }
    try {
        RegisterGameComponents();
        Engine::Files::RemoveStaleTemporaries();
        // The backend comes first so that the first layout measures text with the real font.
        Engine::Sdl::Backend::Start();
        Engine::Application::Init("load");
        const int result = Engine::Sdl::RunWindow();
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
