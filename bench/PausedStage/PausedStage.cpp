// The paused stage in a real window, for measuring what a game at rest costs: the program's start
// path (intro skipped), a new school in slot 1, its opening guide and first popups answered, then
// the menu opened, which holds the game. From then on the window runs untouched for the given
// seconds (the ticker and the slideshow go on) and the program prints the share of a core it used
// over that span (utime + stime from /proc/self/stat) and what its presents sent to the desktop.
// Run it under a real X server, beside bench/EmptyWindow idling as long and bench/PresentFloor
// sending the same presents, e.g.
//   xvfb-run -a -s "-screen 0 1280x2048x24" PausedStage 20 1080 1920
// A fifth argument "ticker" stops the slideshow once the menu is open, to tell the two apart.
// With VELMORA_SHOT=<file.png>, the window as it shows at the end of the span is saved there.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Engine/Application.h"
#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Resources.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Engine/Sdl/Backend.h"
#include "Engine/Sdl/Window.h"
#include "Engine/Settings.h"
#include "Engine/TestDriver.h"
#include "Engine/VideoPlayer.h"
#include "Scripts/GameComponents.h"
#include "Scripts/ImageControl.h"
#include "Scripts/StageManager.h"

#include "../CpuTime.h"
#include "../WindowShot.h"

namespace {

constexpr const char* Title = "Canvas/StartPanel/StartForm/";
constexpr const char* Create = "Canvas/CreatePanel/CreateForm/";
constexpr const char* Stage = "Canvas/StagePanel/";

// One step of the way to the paused stage per frame; true once the menu is open.
bool Advance(Engine::TestDriver& driver)
{
    if (Engine::SceneManager::ActiveScene().name() != "main") return false;
    if (driver.IsActive(std::string(Stage) + "Menu/MenuPanel")) return true;
    if (driver.Click(std::string(Title) + "StartButton")) return false;
    if (driver.Click(std::string(Title) + "SaveForm/ListPanel/Slot1/Create")) return false;
    if (driver.Click(std::string(Create) + "Step1Panel/Box/Yes")) return false;
    if (driver.IsActive(std::string(Create) + "Step3Panel")) {
        driver.Type(std::string(Create) + "Step3Panel/Box/Name", "青山");
        driver.Click(std::string(Create) + "Step3Panel/Box/Do");
        return false;
    }
    if (driver.Click(std::string(Stage) + "GuideForm/Click")) return false;
    if (driver.Click(std::string(Stage) + "EnrollPanel/Body/ConfirmButton")) return false;
    for (const char* button : {"Middle", "Right", "Left"})
        if (driver.Click(std::string(Stage) + "PopupPanel/Dialog/" + button)) return false;
    // A few days into the game, with nothing asking, the player opens the menu.
    if (StageManager::Instance && StageManager::Instance->TimeManager().CurrentDay() >= 3)
        driver.Click(std::string(Stage) + "Menu/MenuButton");
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 20.0;
    const bool tickerOnly = argc > 4 && std::string(argv[4]) == "ticker";
    Engine::Sdl::WindowOptions options;
    if (argc > 3) {
        options.width = std::atoi(argv[2]);
        options.height = std::atoi(argv[3]);
    }
    const auto data = std::filesystem::temp_directory_path() / ("velmora-paused-" + std::to_string(::getpid()));
    ::setenv("VELMORA_DATA", data.c_str(), 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    Engine::Resources::SetRoot(std::filesystem::path(VELMORA_SOURCE_DIR) / "res");
    // A player who agreed to both agreements before.
    Engine::Settings::SetInt("Talvek.AgrtFlag", 1);
    Engine::Settings::SetInt("AgreeFlag", 1);
    Engine::Settings::Save();
    RegisterGameComponents();
    Engine::Sdl::Backend::Start();
    Engine::Application::Init("load");
    if (auto* canvas = Engine::GameObject::FindActive("Canvas"))
        if (auto* video = canvas->Find("Video")) video->GetComponent<Engine::VideoPlayer>()->loopPointReached.Invoke();

    using Clock = std::chrono::steady_clock;
    Engine::TestDriver driver;
    bool paused = false;
    int settle = 0;
    Clock::time_point start;
    double cpuStart = 0;
    Engine::Sdl::PresentCount sent;
    options.afterFrame = [&](Engine::Sdl::Window& window, int frame) {
        if (!paused) {
            paused = Advance(driver);
            if (paused && tickerOnly)
                if (auto* show = driver.Node(std::string(Stage) + "StageView").GetComponent<ImageControl>())
                    show->SetEnabled(false);
            if (!paused && frame > 30 * 120) {
                std::fprintf(stderr, "the menu never opened\n");
                window.Close();
            }
            return;
        }
        // A second for the menu to settle, then the measured span.
        if (++settle == 30) {
            start = Clock::now();
            cpuStart = ProcessCpuSeconds();
            sent = window.presents();
            std::fprintf(stderr, "measuring\n"); // for a script sampling a reference over the same span
            return;
        }
        if (settle < 30 || Clock::now() - start < std::chrono::duration<double>(seconds)) return;
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        const double cpu = ProcessCpuSeconds() - cpuStart;
        const Engine::Sdl::PresentCount now = window.presents();
        const long long presents = now.presents - sent.presents, pixels = now.pixels - sent.pixels;
        std::printf("window %dx%d  seconds %.1f  cpu %.2f %%  presents %.1f/s  pixels per present %.0f (%.2f %% of the "
                    "window)\n",
                    window.pixelWidth(), window.pixelHeight(), wall, 100.0 * cpu / wall,
                    static_cast<double>(presents) / wall,
                    presents ? static_cast<double>(pixels) / static_cast<double>(presents) : 0.0,
                    presents ? 100.0 * static_cast<double>(pixels) / static_cast<double>(presents) /
                                   (static_cast<double>(window.pixelWidth()) * window.pixelHeight())
                             : 0.0);
        std::fflush(stdout);
        SaveWindowShot();
        window.Close();
    };
    const int result = Engine::Sdl::RunWindow(options);
    Engine::Sdl::Backend::Stop();
    std::filesystem::remove_all(data);
    return result;
}
