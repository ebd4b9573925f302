/*
 * Drives the engine frame by frame and empties it between runs. Init loads the first scene, Run
 * repeats Step until its frames are used up or a quit is pending, and Step calls the subsystems in
 * a fixed order between Time::BeginFrame and Time::EndFrame.
 */
#include "Engine/Application.h"

#include "Engine/ComponentType.h"
#include "Engine/HostBridge.h"
#include "Engine/Http.h"
#include "Engine/Lifecycle.h"
#include "Engine/Prefab.h"
#include "Engine/Quit.h"
#include "Engine/SceneManager.h"
#include "Engine/Scheduler.h"
#include "Engine/Time.h"

namespace Engine {
namespace {

int& FrameRate()
{
    static int rate = 30;
    return rate;
}

} // namespace

void Application::Init(std::string_view firstScene) { SceneManager::LoadSceneNow(firstScene); }

bool Application::Step(float seconds)
{
    Time::BeginFrame(seconds);
    Quit::TakeSignal();
    Http::Poll();
    HostBridge::Current().Poll();
    Lifecycle::RunStarts();
    Lifecycle::RunUpdates();
    Scheduler::RunDelayedCalls();
    Scheduler::RunRoutines();
    Scheduler::RunEndOfFrame();
    // Runs after the updates, delayed calls, routines and end-of-frame work, so an object
    // destroyed by one of them is not freed while the others still have to run.
    Lifecycle::FlushDestroyed();
    const bool loaded = SceneManager::ApplyPendingLoad();
    Time::EndFrame();
    return loaded;
}

int Application::Run(int frames, float seconds)
{
    int run = 0;
    // Tested before each Step: a quit raised during a frame lets that frame finish and be counted,
    // and one already pending gives 0.
    while (run < frames && !Quit::Requested()) {
        Step(seconds);
        ++run;
    }
    return run;
}

int Application::targetFrameRate() { return FrameRate(); }
void Application::SetTargetFrameRate(int rate) { FrameRate() = rate; }

void Application::Reset()
{
    // Scene objects go first, so that their teardown still finds the scheduler, lifecycle and
    // registry filled.
    SceneManager::Clear();
    Lifecycle::FlushDestroyed();
    Scheduler::Clear();
    Lifecycle::Clear();
    Prefab::ClearCache();
    Time::Reset();
    Quit::Clear();
    Quit::SetCloseGuard({});
    ComponentRegistry::Clear();
}

} // namespace Engine
