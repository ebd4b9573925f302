// The game's memory on the stage: the start path of the program in a real window of 1080 x 1920
// (the intro played), a new school founded from the title, and the stage played for a minute with
// whatever lies on top answered; then the peak and the present resident memory are printed, from
// the title and after the minute. Not a Google benchmark: run it under a real X server, e.g. with
// VELMORA_DATA=$(mktemp -d) SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy in the environment:
//   xvfb-run -a -s "-screen 0 1200x2000x24" build/bench/StageMemoryProbe
// With VELMORA_SMAPS=<file>, /proc/self/smaps is copied there at the end (where the memory went);
// with VELMORA_SHOT=<file.png>, the window as it then shows.
#include <malloc.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "Engine/Application.h"
#include "Engine/Button.h"
#include "Engine/GameObject.h"
#include "Engine/Modal.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Engine/Sdl/Backend.h"
#include "Engine/Sdl/Window.h"
#include "Engine/Settings.h"
#include "Engine/TestDriver.h"
#include "Scripts/GameComponents.h"

#include "WindowShot.h"

namespace {

void Report(const char* when)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        for (const char* field : {"VmHWM", "VmRSS", "RssAnon", "RssFile", "RssShmem"})
            if (line.rfind(field, 0) == 0) std::cout << when << " " << line << "\n";
    std::cout.flush();
}

// Presses the first shown choice of what lies on top: the guide, a popup's, a screen's.
void AnswerTop()
{
    Engine::GameObject* top = Engine::Modal::Topmost();
    if (!top) return;
    for (const char* path :
         {"Click", "Dialog/Right", "Dialog/Middle", "Dialog/Left", "Body/ConfirmButton", "Body/CloseButton"}) {
        Engine::GameObject* node = top->Find(path);
        auto* button = node && node->activeInHierarchy() ? node->GetComponent<Engine::Button>() : nullptr;
        if (button) {
            button->onClick.Invoke();
            return;
        }
    }
}

} // namespace

int main()
{
    // As the game's main does.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    Engine::Settings::SetInt("Talvek.AgrtFlag", 1);
    Engine::Settings::Save();
    RegisterGameComponents();
    Engine::Sdl::Backend::Start();
    Engine::Application::Init("load");
    Engine::Sdl::WindowOptions options;
    options.width = 1080;
    options.height = 1920;
    Engine::TestDriver driver;
    bool founded = false;
    auto since = std::chrono::steady_clock::now();
    options.afterFrame = [&](Engine::Sdl::Window& window, int) {
        if (Engine::SceneManager::ActiveScene().name() != "main") return;
        if (!founded) {
            if (!driver.IsActive("Canvas/StartPanel")) return;
            Report("title");
            const std::string title = "Canvas/StartPanel/StartForm/", create = "Canvas/CreatePanel/CreateForm/";
            driver.Click(title + "Agree");
            driver.Click(title + "StartButton");
            driver.Click(title + "SaveForm/ListPanel/Slot2/Create");
            driver.Click(create + "Step1Panel/Box/Yes");
            driver.Type(create + "Step3Panel/Box/Name", "育才");
            if (!driver.Click(create + "Step3Panel/Box/Do"))
                std::cout << "the school was not founded: " << driver.refusal() << "\n";
            founded = true;
            since = std::chrono::steady_clock::now();
            return;
        }
        AnswerTop();
        if (std::chrono::steady_clock::now() - since < std::chrono::seconds(60)) return;
        Report("stage");
        if (const char* smaps = std::getenv("VELMORA_SMAPS")) {
            std::ifstream in("/proc/self/smaps");
            std::ofstream(smaps) << in.rdbuf();
        }
        SaveWindowShot();
        window.Close();
    };
    Engine::Sdl::RunWindow(options);
    std::fflush(nullptr);
    std::_Exit(0);
}
